// The gameplay camera rig: yaw wrapping, fitting to a building, damping and the swing toward new pieces.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/common/construction_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/screen_blur.h"
#include "gameplay/gameplay_camera.h"

namespace ConstructionTesting {
namespace {

using Gameplay::GameplayCamera;

class GameplayCameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::SceneObject* rigObject = Make("Rig");
        rig = rigObject->AddComponent<GameplayCamera>();
        engine::SceneObject* eye = Make("Eye", rigObject);
        eye->SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
        cam = eye->AddComponent<engine::Camera>();
        cam->SetNearClipPlane(0.5f);
        rig->camera = cam;
        building = Make("Tower")->AddComponent<Gameplay::Building>();
        building->bounds = Gameplay::Box::FromMinMax({-10, 0, -10}, {10, 100, 10});
    }
    // Frames as if the player kept touching the game, so the stationary turn does not settle.
    void RunWhileThePlayerIsAbout(double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        driver.RunUntil([&] {
            engine->Ambient().Wake(engine::Time::UnscaledTime());
            return engine::Time::UnscaledTime() >= end - 1e-6;
        });
    }
    GameplayCamera* rig = nullptr;
    engine::Camera* cam = nullptr;
    Gameplay::Building* building = nullptr;
};

TEST_F(GameplayCameraTest, YawWrapsIntoHalfOpenRange) {
    for (auto [in, out] : std::vector<std::pair<float, float>>{{190, -170}, {-180, -180}, {180, -180}, {540, -180}, {-190, 170}, {10, 10}}) {
        rig->SetRotation(in);
        EXPECT_FLOAT_EQ(rig->Rotation(), out) << in;
    }
}

TEST_F(GameplayCameraTest, FittingToABuildingSetsRangesClipFogAndZoom) {
    rig->SetBuilding(building);
    EXPECT_EQ(rig->FocusedBuilding(), building);
    EXPECT_FLOAT_EQ(rig->VerticalRange().x, -0.5f);  // the fitting starts from a unit box at the origin
    EXPECT_FLOAT_EQ(rig->VerticalRange().y, 200);
    const float m = std::sqrt(20.0f * 20 + 100 * 100 + 20 * 20);
    EXPECT_NEAR(cam->FarClipPlane(), m * 3.1415927f + 0.5f, 1e-3);
    EXPECT_NEAR(rig->SizeRange().y, 46.77f, 0.01f);
    EXPECT_NEAR(rig->SizeRange().x, 4.677f, 0.01f);  // keeps the old proportion 1 : 10
    EXPECT_NEAR(rig->Size(), 4.677f + (46.77f - 4.677f) * 0.9f, 0.01f);
    // The start height is clamped by this fitting's range, not the (-1, 1) the rig started with.
    EXPECT_NEAR(rig->VerticalPosition(), 61.8034f, 1e-3);
    EXPECT_NEAR(engine->ActiveScene()->Environment().fogEnd, cam->FarClipPlane(), 1e-3);
    EXPECT_TRUE(rig->LookingAtTopBuilding());
    rig->SetVerticalPosition(-5);
    EXPECT_FLOAT_EQ(rig->VerticalPosition(), -0.5f);
    rig->SetVerticalPosition(500);
    EXPECT_FLOAT_EQ(rig->VerticalPosition(), 200);
}

TEST_F(GameplayCameraTest, FlingsAreClampedAndDecayTowardTheStationaryTurn) {
    rig->stationaryRotationSpeed = 10;
    rig->SetBuilding(building);
    rig->Init(nullptr);
    rig->SetRotationSpeed(1000);
    EXPECT_FLOAT_EQ(rig->RotationSpeed(), 360);
    RunWhileThePlayerIsAbout(6);
    EXPECT_NEAR(rig->RotationSpeed(), 10, 0.5);
    rig->SetRotationSpeed(-200);
    RunWhileThePlayerIsAbout(6);
    EXPECT_NEAR(rig->RotationSpeed(), -10, 0.5);  // keeps turning the way it was flung

    const float height = rig->VerticalPosition();
    rig->SetVerticalSpeed(0.1f);
    driver.Step(5);
    EXPECT_FLOAT_EQ(rig->VerticalPosition(), height);
    EXPECT_LT(rig->VerticalSpeed(), 0.1f);

    // A frame longer than the damping time stops the rig instead of reversing it.
    rig->SetVerticalSpeed(50);
    driver.SetFrameTime(0.34);
    driver.Step();
    EXPECT_GE(rig->VerticalSpeed(), 0);
}

TEST_F(GameplayCameraTest, TheStationaryTurnSettlesWhenLeftAloneAndStopsAtOnceBehindAWindow) {
    rig->stationaryRotationSpeed = 10;
    rig->SetBuilding(building);
    rig->Init(nullptr);
    RunWhileThePlayerIsAbout(4);
    EXPECT_NEAR(rig->RotationSpeed(), 10, 0.5);

    // Nobody touches the game: the turn eases out and then holds exactly still.
    driver.RunSeconds(engine::AmbientMotion::SettleAfterSeconds + engine::AmbientMotion::EaseSeconds + 3);
    EXPECT_EQ(rig->RotationSpeed(), 0.0f);
    const float yaw = rig->Rotation();
    driver.Step(60);
    EXPECT_EQ(rig->Rotation(), yaw);

    // A touch brings it back; a window over the scene stops it in its next frame.
    RunWhileThePlayerIsAbout(3);
    EXPECT_GT(rig->RotationSpeed(), 5);
    Make("Backdrop")->AddComponent<engine::ScreenBlur>();
    engine->Ambient().Wake(engine::Time::UnscaledTime());
    driver.Step();
    EXPECT_EQ(rig->RotationSpeed(), 0.0f);
}

TEST_F(GameplayCameraTest, NewPiecesSwingTheRigUnlessTheyAreOnItsAxis) {
    rig->SetBuilding(building);
    rig->SetRotation(0);
    const glm::vec3 at = rig->Owner().WorldPosition();
    rig->OnElementFocus(Gameplay::Building::PlacementType::Exterior, at + glm::vec3(2, -10, 1));
    EXPECT_FLOAT_EQ(rig->RotationSpeed(), 0);
    EXPECT_FLOAT_EQ(rig->VerticalSpeed(), -10);
    // The camera sits on the rig's -z side: a piece there needs no turn, one on the far side half a turn.
    rig->OnElementFocus(Gameplay::Building::PlacementType::Exterior, at + glm::vec3(0, 4, -8));
    EXPECT_FLOAT_EQ(rig->RotationSpeed(), 0);
    rig->OnElementFocus(Gameplay::Building::PlacementType::Exterior, at + glm::vec3(0, 4, 8));
    EXPECT_FLOAT_EQ(std::abs(rig->RotationSpeed()), 180);
    EXPECT_NEAR(rig->VerticalSpeed(), 4, 1e-4);
    rig->OnElementFocus(Gameplay::Building::PlacementType::Exterior, at + glm::vec3(8, 0, 0));
    EXPECT_NEAR(rig->RotationSpeed(), -90, 1e-3);
    // Building focus events reach the rig once, however often it is fitted.
    rig->SetBuilding(building);
    rig->SetBuilding(building);
    EXPECT_EQ(building->OnFocus.Count(), 1u);
}

}  // namespace
}  // namespace ConstructionTesting
