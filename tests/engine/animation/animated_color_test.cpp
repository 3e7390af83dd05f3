#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

// Pieces of one colour share a property block; animating one piece's colour must leave the others be.
TEST_F(RenderTest, ClipColourOfARendererLeavesPiecesSharingItsBlockAlone) {
    auto shared = std::make_shared<MaterialPropertyBlock>();
    shared->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    MeshRenderer* animated = MakeRenderer({-1, 0, 0}, nullptr, shared);
    MeshRenderer* other = MakeRenderer({1, 0, 0}, nullptr, shared);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Fade";
    clip->length = 1;
    clip->Add("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0))
        .Add("", AnimatedProperty::ColorR, AnimationCurve::Constant(0, 1, 0.9f));
    animated->Owner().AddComponent<AnimationPlayer>()->AddClip(clip);
    driver.SetFrameTime(0.25);
    driver.Step(3);  // half way
    const glm::vec4 c = animated->PropertyBlock()->GetColor("_Color");
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_EQ(c.r, 0.9f);
    EXPECT_EQ(c.g, 0.4f);  // channels the clip does not animate keep the piece's colour
    EXPECT_EQ(other->PropertyBlock(), shared);
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
