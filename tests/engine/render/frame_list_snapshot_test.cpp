// A kept frame list matches the next one exactly when nothing that shows has changed: what would make a
// backend show a stale picture, and what must not make it draw again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/frame_list_snapshot.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace {

// Starts each test with a kept list of two renderers that share one material, the second with a
// property block as well, so a change can be made to either source of values.
class FrameListSnapshotTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        // A copy, so that the tests' changes of colour, texture and shader stay off the fixture's
        // solid material.
        material = std::make_shared<engine::Material>(*solid);
        block = std::make_shared<engine::MaterialPropertyBlock>();
        block->SetFloat("_Cut", 1);
        first = MakeRenderer({-1, 0, 0}, material);
        second = MakeRenderer({1, 0, 0}, material, block);
        // Kept last, once both renderers exist; otherwise the first comparison would differ
        // without any change.
        snapshot.Keep(Build());
    }

    engine::FrameListSnapshot snapshot;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::MaterialPropertyBlock> block;
    engine::MeshRenderer* first = nullptr;
    engine::MeshRenderer* second = nullptr;
};

TEST_F(FrameListSnapshotTest, TheSameFrameMatchesAndSettingValuesItHasAlreadyChangesNothing) {
    EXPECT_TRUE(snapshot.Matches(Build()));
    // Writing the value already held must not count as a change, or a scene that sets its colours
    // every frame would be redrawn every frame.
    material->SetColor(material->Color());
    block->SetFloat("_Cut", 1);
    first->Owner().SetLocalPosition({-1, 0, 0});
    EXPECT_TRUE(snapshot.Matches(Build()));
    snapshot.Invalidate();
    // Nothing in the scene differs here: once invalidated, the snapshot matches no list until one
    // is kept again.
    EXPECT_FALSE(snapshot.Matches(Build()));
}

TEST_F(FrameListSnapshotTest, EveryChangeThatShowsIsSeen) {
    const struct {
        std::string what;
        std::function<void()> change;
    } cases[] = {
        {"an object moves", [&] { first->Owner().SetLocalPosition({-1, 0.5f, 0}); }},
        {"a material's colour", [&] { material->SetColor({1, 0, 0, 1}); }},
        {"a block's value beyond the colour", [&] { block->SetFloat("_Cut", 0.5f); }},
        {"a material's texture", [&] { material->SetMainTexture(std::make_shared<engine::Texture>(2, 2)); }},
        {"a material's shader", [&] { material->SetShader(engine::Shader::Slice()); }},
        {"a value removed", [&] { material->Properties().Remove(engine::Props::Color()); }},
        {"the mesh's geometry", [&] { box->SetData(box->Positions(), {}, {}, box->Indices()); }},
        {"the mesh turns flat shaded", [&] { box->SetFlatShaded(!box->FlatShaded()); }},
        {"the camera moves", [&] { cameraObject->SetLocalPosition({0, 1, -10}); }},
        {"the camera's clear", [&] { camera->SetClear(engine::ClearMode::Color); }},
        {"the fog", [&] { engine->ActiveScene()->Environment().fogEnd = 99; }},
        {"a renderer is switched off", [&] { second->SetEnabled(false); }},
        {"the screen size", [&] { engine->GetScreen().SetSize({600, 960}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The changes pile up, as the scene is not reset between cases. Keeping a new list each
        // time makes the mismatch come from this case's change alone.
        snapshot.Keep(Build());
        c.change();
        EXPECT_FALSE(snapshot.Matches(Build()));
    }
}

TEST_F(FrameListSnapshotTest, TheFrameCountersCountMaterialChangesBetweenFrames) {
    // Takes up whatever was changed before, so counting starts from here.
    Build();
    material->SetColor({0.2f, 0.3f, 0.4f, 1});
    material->SetFloat("_Cut", 2);
    block->SetFloat("_Cut", 3);
    block->SetFloat("_Cut", 3);  // no change
    // The counter belongs to the last built list, so changes made since then do not show yet.
    EXPECT_EQ(engine->GetRenderWorld().Stats().materialChanges, 0u);
    Build();
    // The material's colour, its float and the block's first write make three; the repeated write
    // of 3 adds nothing.
    EXPECT_EQ(engine->GetRenderWorld().Stats().materialChanges, 3u);
    Build();
    // Each build counts just the changes since the one before, so a quiet frame returns to zero.
    EXPECT_EQ(engine->GetRenderWorld().Stats().materialChanges, 0u);
}

}  // namespace
