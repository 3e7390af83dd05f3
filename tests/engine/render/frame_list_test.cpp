// The frame list: batching by mesh and material, property blocks, registration, sorting.

#include <gtest/gtest.h>

#include "engine/render/directional_light.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::DrawBatch;
using engine::FrameList;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;

class FrameListTest : public testing_support::RenderTest {};

TEST_F(FrameListTest, AThousandRenderersOfOneMeshAndMaterialAreOneBatchWhateverTheirColours) {
    std::vector<std::shared_ptr<MaterialPropertyBlock>> colours;
    for (int i = 0; i < 6; ++i) {
        colours.push_back(std::make_shared<MaterialPropertyBlock>());
        // The red runs from 0 to 5/6, so the six colours differ from one another and none is
        // white. The counting below depends on both.
        colours.back()->SetColor("_Color", {i / 6.0f, 0.5f, 1 - i / 6.0f, 1});
    }
    cameraObject->SetLocalPosition({0, 0, -40});  // all of them in view
    // Lays out a 10 by 10 by 10 grid: i = 237 gives x = 7 - 5 = 2, y = 3 - 5 = -2, z = 2. Odd
    // indices get a block, even ones none, hence 500 of each.
    for (int i = 0; i < 1000; ++i) MakeRenderer({i % 10 - 5, (i / 10) % 10 - 5, i / 100}, nullptr, i % 2 ? colours[i % 6] : nullptr);

    const FrameList& list = Build();
    ASSERT_EQ(list.passes.size(), 1u);
    const engine::CameraPass& pass = list.passes[0];
    // A pass names its batches as a range of indices into list.batches, with the end not included.
    ASSERT_EQ(pass.opaqueEnd - pass.opaqueBegin, 1u);
    EXPECT_EQ(pass.transparentEnd, pass.transparentBegin);
    const DrawBatch& batch = list.batches[pass.opaqueBegin];
    EXPECT_EQ(batch.instanceCount, 1000u);
    EXPECT_EQ(batch.mesh, box.get());
    EXPECT_EQ(batch.material, solid.get());
    // Every instance carries its own colour: the block's, else the material's white.
    int white = 0, coloured = 0;
    for (uint32_t i = 0; i < batch.instanceCount; ++i) {
        // A batch's instances lie side by side in the list's shared array, starting at
        // firstInstance.
        const glm::vec4 c = list.instances[batch.firstInstance + i].color;
        if (c == glm::vec4(1)) ++white;
        // Adds one for a matching block. Exact comparison works because the colour is carried over
        // unchanged, and no instance counts twice because the blocks' colours differ.
        for (auto& block : colours) coloured += c == block->GetColor("_Color");
    }
    EXPECT_EQ(white, 500);
    EXPECT_EQ(coloured, 500);
    EXPECT_EQ(engine->GetRenderWorld().Stats().drawCalls, 2u) << "one batch and the sky";
}

TEST_F(FrameListTest, MaterialsMeshesAndBlocksBeyondColourSplitBatches) {
    // Equal to solid in every value but a separate object: batches are split by which material it
    // is, not by what it holds.
    auto other = std::make_shared<Material>(*solid);
    auto cut = std::make_shared<MaterialPropertyBlock>();
    cut->SetFloat("_Cut", 0.5f);
    MakeRenderer({0, 0, 0});
    MakeRenderer({1, 0, 0});
    MakeRenderer({2, 0, 0}, other);
    MakeRenderer({3, 0, 0}, nullptr, cut);
    MeshRenderer* cone = MakeRenderer({-1, 0, 0});
    cone->SetMesh(engine::MeshShapes::Cone());
    const FrameList& list = Build();
    // The first two boxes share a batch; the other material, the block with a float and the cone
    // take one each.
    EXPECT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.instances.size(), 5u);
}

TEST_F(FrameListTest, DisabledInactiveCulledAndMaskedRenderersAreAbsent) {
    MeshRenderer* disabled = MakeRenderer({0, 0, 0});
    MeshRenderer* inactive = MakeRenderer({0, 1, 0});
    // The camera stands at z = -10 and looks towards +z, so this one is behind it.
    MeshRenderer* behind = MakeRenderer({0, 0, -30});
    MeshRenderer* masked = MakeRenderer({0, 2, 0});
    MakeRenderer({0, -1, 0});
    disabled->SetEnabled(false);
    inactive->Owner().SetActive(false);
    masked->Owner().SetLayer(5);
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(Build().instances.size(), 1u);
    // Only the renderer out of view counts as culled; the disabled, inactive and masked ones are
    // left out without being counted.
    EXPECT_EQ(engine->GetRenderWorld().Stats().culled, 1u);
    (void)behind;

    disabled->SetEnabled(true);
    engine->Destroy(&inactive->Owner());
    // The step lets the destruction take effect before the next list is built.
    driver.Step();
    // The re-enabled renderer and the plain one. The destroyed object was inactive and did not
    // draw before either.
    EXPECT_EQ(Build().instances.size(), 2u);
    camera->SetEnabled(false);
    EXPECT_TRUE(Build().passes.empty());
}

TEST_F(FrameListTest, CopiesDrawTooAndDestroyedRenderersLeave) {
    MeshRenderer* original = MakeRenderer({0, 0, 0});
    engine::SceneObject* copy = engine->Instantiate(original->Owner());
    copy->SetLocalPosition({1, 0, 0});
    ASSERT_NE(copy->GetComponent<MeshRenderer>(), nullptr);
    // The copy shares the very same material object, which is what lets it join the original's
    // batch.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterial(), solid);
    EXPECT_EQ(Build().instances.size(), 2u);
    engine->Destroy(&original->Owner());
    driver.Step();
    EXPECT_EQ(engine->GetRenderWorld().RendererCount(), 1u);
    const FrameList& list = Build();
    ASSERT_EQ(list.instances.size(), 1u);
    // The fourth column of the model matrix holds the position, which shows that the remaining
    // instance is the copy.
    EXPECT_EQ(list.instances[0].model[3], glm::vec4(1, 0, 0, 1));
}

TEST_F(FrameListTest, TransparentItemsComeAfterOpaqueOnesBackToFront) {
    auto glass = engine->GetAssets().LoadMaterial("Materials/SolidTransparent");
    ASSERT_TRUE(glass->IsTransparent());
    MeshRenderer* near = MakeRenderer({0, 0, 0}, glass);
    MeshRenderer* far = MakeRenderer({0, 0, 20}, glass);
    // A different material at the middle depth: grouping by material would put the two glass
    // pieces together and break the order by depth.
    MeshRenderer* middle = MakeRenderer({0, 0, 10}, engine->GetAssets().LoadMaterial("Materials/Hidden"));
    MakeRenderer({0, 0, 5});
    const FrameList& list = Build();
    const engine::CameraPass& pass = list.passes[0];
    ASSERT_EQ(pass.opaqueEnd - pass.opaqueBegin, 1u);
    // Three batches, because merging the two glass pieces would draw one of them on the wrong side
    // of the middle one.
    ASSERT_EQ(pass.transparentEnd - pass.transparentBegin, 3u);
    // Follows a batch to its first instance and reads the z of its position.
    const auto zOf = [&](uint32_t b) { return list.instances[list.batches[b].firstInstance].model[3].z; };
    EXPECT_EQ(zOf(pass.transparentBegin), far->Owner().WorldPosition().z);
    EXPECT_EQ(zOf(pass.transparentBegin + 1), middle->Owner().WorldPosition().z);
    EXPECT_EQ(zOf(pass.transparentBegin + 2), near->Owner().WorldPosition().z);
    // Turned around, the order turns around.
    cameraObject->SetLocalPosition({0, 0, 40});
    cameraObject->SetLocalEulerAngles({0, 180, 0});
    const FrameList& back = Build();
    // Seen from z = 40 looking towards -z, the piece at z = 0 is the farthest and so comes first.
    EXPECT_EQ(back.instances[back.batches[back.passes[0].transparentBegin].firstInstance].model[3].z, 0);
}

TEST_F(FrameListTest, OpaqueBatchesGoFrontToBackAndInstancedRenderersJoinTheirBatch) {
    auto other = std::make_shared<Material>(*solid);
    // Made first but farthest away, so its batch can come second only through sorting.
    MakeRenderer({0, 0, 30}, other);
    MakeRenderer({0, 0, 0});
    auto* bricks = Make("Bricks")->AddComponent<engine::InstancedRenderer>();
    bricks->Owner().SetLocalPosition({0, 0, 2});
    bricks->SetMesh(box);
    bricks->SetSharedMaterial(solid);
    for (int i = 0; i < 3; ++i) bricks->Instances().push_back({glm::translate(glm::mat4(1), glm::vec3(i, 0, 0)), glm::vec4(0.5f)});
    // The instances were edited in place through the reference, so the renderer has to be told
    // before its bounds and the list are read.
    bricks->InstancesChanged();
    const FrameList& list = Build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].material, solid.get());
    // The plain box and the three bricks use the same mesh and material, and so share one batch.
    EXPECT_EQ(list.batches[0].instanceCount, 4u);
    EXPECT_EQ(list.batches[1].material, other.get());
    // The last brick is centred at x = 2 and the box reaches 0.5 further.
    EXPECT_EQ(bricks->GetBounds().Max().x, 2.5f);
    // The instances were carried to world space.
    bool found = false;
    // The brick at local (2, 0, 0) under an owner at (0, 0, 2) must appear at (2, 0, 2). Searching
    // all four avoids relying on the order within the batch.
    for (uint32_t i = 0; i < 4; ++i) found |= list.instances[i].model[3] == glm::vec4(2, 0, 2, 1);
    EXPECT_TRUE(found);
}

TEST_F(FrameListTest, PassesCarryTheEnvironmentTheLightAndTheSkyColours) {
    engine::RenderEnvironment& env = engine->ActiveScene()->Environment();
    env.fogColor = {0.5f, 0.4f, 0.3f, 1};
    env.fogEnd = 123;
    env.skyMaterial = engine->GetAssets().LoadMaterial("Materials/Sky");
    env.skyMaterial->SetColor("_Color2", {0, 0, 1, 1});
    engine::SceneObject* sun = Make("Sun");
    sun->SetLocalEulerAngles({50, 30, 0});
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.5f;
    const engine::CameraPass& pass = Build().passes[0];
    EXPECT_EQ(pass.environment.fogEnd, 123);
    EXPECT_EQ(pass.skyTop, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(pass.skyBottom, env.skyMaterial->GetColor("_Color1"));
    // The light's direction is the way it shines, the sun's forward axis, not the way towards the
    // sun.
    EXPECT_NEAR(glm::length(pass.lightDirection - sun->Forward()), 0.0f, 1e-5f);
    // The intensity travels in the alpha of the light's colour.
    EXPECT_EQ(pass.lightColor.a, 0.5f);
}

}  // namespace
