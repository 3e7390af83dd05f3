// The globe's cameras: the orbit under a finger with its inertia and pitch limits, the pivot camera's
// limits and zoom, and glides between preset views.

#include <gtest/gtest.h>

#include "engine/math/euler.h"
#include "gameplay/earth/earth_angles.h"
#include "gameplay/earth/earth_camera.h"
#include "gameplay/earth/earth_rotator.h"
#include "tests/gameplay/earth/earth_fixture.h"

namespace EarthTesting {
namespace {

using Gameplay::District::EarthCamera;
using Type = HangarCamera::CameraPositionType;

TEST(EarthAngles, NormaliseOnceIntoAHalfTurnEachWay) {
    const std::pair<float, float> cases[] = {{190, -170}, {-190, 170}, {540, 180}, {10, 10}, {-180, -180}, {359, -1}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(Gameplay::District::NormalizeAngle(in), out) << in;
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f) << "rotations differ";
}

class CameraTest : public EarthTest {
protected:
    void SetUp() override {
        EarthTest::SetUp();
        LoadGlobe();
        driver.RunSeconds(1.2);
        engine->FindComponent<Gameplay::District::EarthRotator>()->rotateSpeed = 0;
    }
    float Yaw() { return Gameplay::District::NormalizeAngle(Pivot().LocalEulerAngles().y); }
    float Pitch() { return Gameplay::District::NormalizeAngle(Pivot().LocalEulerAngles().x); }
    const glm::vec2 centre{270, 480};
};

TEST_F(CameraTest, ADragTurnsTheGlobeUnderTheFingerAndAReleaseKeepsItsSpeed) {
    const Slot& pisa = SlotOf("LeaningTower");
    const glm::vec2 before = ScreenPointOf(pisa);
    const float yaw = Yaw();
    Drag(centre, {60, 0}, 6, true);
    // The surface follows the finger: the slot moved right, the pitch stayed.
    EXPECT_GT(ScreenPointOf(pisa).x, before.x + 30);
    EXPECT_NEAR(ScreenPointOf(pisa).y, before.y, 25);
    EXPECT_GT(Yaw(), yaw);
    const float flung = Orbit().RotateVelocity().y;
    EXPECT_GT(flung, Orbit().rotateSpeed * 2);

    engine->GetInput().Release(1, centre + glm::vec2(120, 0));
    driver.Step(1);
    // Released, the turn goes on and slows down step by step, never by more than ten steps of the
    // deceleration a frame, until only the idle spin is left.
    float last = Orbit().RotateVelocity().y, turned = Yaw();
    driver.Step(1);
    EXPECT_GT(Yaw(), turned);
    last = Orbit().RotateVelocity().y;
    bool settled = false;
    for (int frame = 0; frame < 2000 && !settled; ++frame) {
        driver.Step(1);
        const float v = Orbit().RotateVelocity().y;
        EXPECT_LE(v, last + 1e-5f);
        EXPECT_LE(last - v, 10 * Orbit().acceleration + 1e-5f);
        last = v;
        settled = v == Orbit().rotateSpeed;
    }
    EXPECT_TRUE(settled) << "still turning at " << last;
    EXPECT_GT(turned - yaw, 0);
}

TEST_F(CameraTest, APitchPushedPastItsLimitIsHeldThere) {
    Drag(centre, {0, -900}, 30);  // down: the camera climbs towards the north
    EXPECT_NEAR(Pitch(), Orbit().maxAngleX, 1e-3f);
    driver.Step(60);
    EXPECT_NEAR(Pitch(), Orbit().maxAngleX, 1e-3f);
    Drag(centre, {0, 900}, 30);
    Drag(centre, {0, 900}, 30);
    EXPECT_NEAR(Pitch(), Orbit().minAngleX, 1e-3f);
}

TEST_F(CameraTest, ThePivotCameraKeepsItsAnglesAndFieldOfViewWithinLimits) {
    EarthCamera& pivotCamera = *engine->FindComponent<EarthCamera>();
    Orbit().SetEnabled(false);  // this one alone moves the pivot now
    pivotCamera.xAnglesBorder = {-10, 50};
    pivotCamera.yAnglesBorder = {-30, 30};
    Pivot().SetLocalEulerAngles({0, 0, 0});
    struct Case {
        glm::vec2 drag;
        float pitch, yaw;
    };
    // Half the screen height is 45 degrees of pitch, half its width 90 of yaw (the other way).
    const Case cases[] = {{{0, 480}, 45, 0}, {{0, 480}, 50, 0}, {{-270, 0}, 50, 30}, {{540, 0}, 50, -30}, {{0, -1920}, -10, -30}};
    for (const Case& c : cases) {
        pivotCamera.OnDrag(c.drag);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3f);
    }
    engine::Camera& camera = *engine::Camera::Main();
    pivotCamera.OnZoom(1000);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), pivotCamera.zoomBorder.x);  // a negative sensitivity: zoom in
    pivotCamera.OnZoom(-1000);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), pivotCamera.zoomBorder.y);
}

TEST_F(CameraTest, GlidesEndExactlyOnTheirPreset) {
    const HangarCamera::CameraPositionParams top = Orbit().positions[1];
    ASSERT_EQ(top.Type, Type::Top);
    ASSERT_TRUE(top.LockRotation);
    engine::SceneObject& holder = *Orbit().cameraPoint.Get();
    Orbit().MovePosition(Type::Top);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Orbit().IsGliding());
    driver.RunSeconds(0.6);
    EXPECT_FALSE(Orbit().IsGliding());
    EXPECT_EQ(holder.LocalPosition(), top.CameraPosition);
    ExpectSameRotation(holder.LocalRotation(), engine::math::QuatFromEuler(top.CameraRotation));
    ExpectSameRotation(Pivot().LocalRotation(), engine::math::QuatFromEuler(top.PointRotation));
    EXPECT_EQ(Pivot().LocalPosition(), top.PointPosition);
    // A locked view stays put: drags and the idle spin do nothing.
    Drag(centre, {200, 100}, 10);
    driver.Step(30);
    ExpectSameRotation(Pivot().LocalRotation(), engine::math::QuatFromEuler(top.PointRotation));
    EXPECT_EQ(Orbit().RotateVelocity(), glm::vec3(0.0f));

    const HangarCamera::CameraPositionParams center = Orbit().positions[0];
    Orbit().MovePosition(Type::Center);
    driver.RunSeconds(1.1);
    EXPECT_EQ(holder.LocalPosition(), center.CameraPosition);
    EXPECT_EQ(Orbit().currentPositionType, Type::Center);
}

TEST_F(CameraTest, AGlideToAViewWithoutPresetStopsTheRunningOneWhereItIs) {
    engine::SceneObject& holder = *Orbit().cameraPoint.Get();
    const glm::vec3 from = holder.LocalPosition();
    Orbit().MovePosition(Type::Top);
    driver.RunSeconds(0.4);
    Orbit().MovePosition(Type::Tower);
    EXPECT_FALSE(Orbit().IsGliding());
    const glm::vec3 stopped = holder.LocalPosition();
    EXPECT_NE(stopped, from);
    driver.RunSeconds(1);
    EXPECT_EQ(holder.LocalPosition(), stopped);
    EXPECT_EQ(Orbit().currentPositionType, Type::Top);
}

TEST_F(CameraTest, AGlideTowardsASlotEndsWithTheSlotInTheMiddleOfTheView) {
    Orbit().rotateSpeed = 0;
    Orbit().lookFromBelow = 0;
    const Slot& liberty = SlotOf("StatueOfLiberty");
    Orbit().LookAt(liberty.Owner().WorldPosition());
    EXPECT_TRUE(Orbit().IsGliding());
    driver.RunSeconds(1.1);
    EXPECT_FALSE(Orbit().IsGliding());
    const glm::vec2 seen = ScreenPointOf(liberty);
    EXPECT_NEAR(seen.x, screen.x / 2.0f, 4);
    EXPECT_NEAR(seen.y, screen.y / 2.0f, 12);
    // Out of the pitch limits (the pole), the pitch stops at its limit.
    Orbit().LookAt({0, 10, 0});
    driver.RunSeconds(1.1);
    EXPECT_NEAR(Pitch(), Orbit().maxAngleX, 1e-3f);
}

TEST_F(CameraTest, ADragTakesOverFromAGlideTowardsASlot) {
    Orbit().LookAt(SlotOf("TajMahal").Owner().WorldPosition());
    driver.RunSeconds(0.3);
    Drag(centre, {60, 0}, 6, true);
    EXPECT_FALSE(Orbit().IsGliding());
    EXPECT_GT(Orbit().RotateVelocity().y, Orbit().rotateSpeed);
}

class FocusTest : public EarthTest {};

TEST_F(FocusTest, EnteringTheGlobeTurnsTowardsTheBuildingTakenLast) {
    BuildUpTo("EiffelTower", 0, 0);
    BuildUpTo("TajMahal", 4, 10);
    LoadGlobe();
    driver.RunSeconds(1.2);
    const glm::vec2 seen = ScreenPointOf(SlotOf("TajMahal"));
    // Across the middle (the globe and the idle spin have moved on a little since), and above it: the
    // camera looks from lower down, so the landmark is seen from the side.
    EXPECT_NEAR(seen.x, screen.x / 2.0f, 40);
    EXPECT_GT(seen.y, screen.y / 2.0f + 60);
    EXPECT_LT(seen.y, screen.y - 100.0f);
}

}  // namespace
}  // namespace EarthTesting
