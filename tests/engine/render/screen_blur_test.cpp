// The blurred backdrop behind windows, as the frame list hands it to the backend.

#include <gtest/gtest.h>

#include "engine/render/screen_blur.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class ScreenBlurTest : public testing_support::RenderTest {
protected:
    const engine::BackdropBlur& Backdrop() { return engine->GetRenderWorld().GetFrameList().backdrop; }
};

TEST_F(ScreenBlurTest, TheBlurFadesInWhileAWindowIsOpenAndGoesWithTheLastOne) {
    MakeRenderer({0, 0, 0});
    driver.Step();
    EXPECT_EQ(Backdrop().opacity, 0);

    auto* first = Make("Dim")->AddComponent<engine::ScreenBlur>();
    first->downsample = 2;
    first->blurSize = 6;
    first->iterations = 3;
    driver.Step();
    EXPECT_GT(Backdrop().opacity, 0);
    EXPECT_LT(Backdrop().opacity, 0.1f);
    EXPECT_EQ(Backdrop().downsample, 2);
    EXPECT_EQ(Backdrop().blurSize, 6);
    EXPECT_EQ(Backdrop().iterations, 3);
    driver.RunSeconds(0.25);
    EXPECT_NEAR(Backdrop().opacity, 0.5f + 1 / 30.0f, 0.02f);
    driver.RunSeconds(0.3);
    EXPECT_EQ(Backdrop().opacity, 1);

    // A second window: the blur stays as it is (the first one's settings), and stays when the first goes.
    auto* second = Make("Dim")->AddComponent<engine::ScreenBlur>();
    second->downsample = 0;
    EXPECT_EQ(second->Opacity(), 1);
    driver.Step();
    EXPECT_EQ(Backdrop().opacity, 1);
    EXPECT_EQ(Backdrop().downsample, 2);
    first->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(Backdrop().downsample, 0);
    EXPECT_EQ(Backdrop().opacity, 1);
    engine->Destroy(&second->Owner());
    driver.Step(2);
    EXPECT_EQ(Backdrop().opacity, 0);
}

TEST_F(ScreenBlurTest, OutOfRangeSettingsAreBoundedAndNoCameraMeansNoBlur) {
    auto* blur = Make("Dim")->AddComponent<engine::ScreenBlur>();
    blur->downsample = 40;
    blur->iterations = -3;
    blur->blurSize = -1;
    driver.Step();
    EXPECT_EQ(Backdrop().downsample, 4);
    EXPECT_EQ(Backdrop().iterations, 0);
    EXPECT_EQ(Backdrop().blurSize, 0);
    camera->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(Backdrop().opacity, 0);  // nothing 3D to blur
}

}  // namespace
