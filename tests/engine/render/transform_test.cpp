// Transforms: Euler angles, cached world matrices, reparenting that keeps the world pose, look-at.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/euler.h"
#include "tests/common/engine_fixture.h"

namespace {

using engine::SceneObject;

void ExpectNear(const glm::vec3& got, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(got.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(got.z, expected.z, tolerance) << "z";
}

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f); }

// Angles in degrees as set, the same turn as read back from a quaternion, and where it sends the
// +z axis.
struct EulerCase {
    glm::vec3 set;
    glm::vec3 readBack;
    glm::vec3 forward;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360AndTurnsForwardAsTheAxesSay) {
    const EulerCase& c = GetParam();
    const glm::quat q = engine::math::QuatFromEuler(c.set);
    // A wider tolerance, because the angles are in degrees and run into the hundreds.
    ExpectNear(engine::math::EulerFromQuat(q), c.readBack, 2e-3f);
    // Compares turns instead of angles, since different angles can describe the same rotation.
    ExpectSameRotation(engine::math::QuatFromEuler(engine::math::EulerFromQuat(q)), q);
    // Reading back alone would also pass if both conversions shared a wrong sign or axis order;
    // the forward vector pins those down.
    ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
}

// In the case {-20, 370, 10} the pitch wraps to 340 and the yaw to 10, and forward is (cos 20 *
// sin 10, sin 20, cos 20 * cos 10). Roll turns about the forward axis itself and so leaves it
// alone.
INSTANTIATE_TEST_SUITE_P(Transforms, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
                                           // a positive pitch looks down, a positive yaw turns right
                                           EulerCase{{30, 0, 0}, {30, 0, 0}, {0, -0.5f, 0.8660254f}},
                                           EulerCase{{0, 90, 0}, {0, 90, 0}, {1, 0, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}, {-1, 0, 0}},
                                           EulerCase{{0, 0, 45}, {0, 0, 45}, {0, 0, 1}},
                                           EulerCase{{-20, 370, 10}, {340, 10, 10}, {0.1631759f, 0.3420201f, 0.9254166f}},
                                           EulerCase{{20, 200, 300}, {20, 200, 300}, {-0.3213938f, -0.3420201f, -0.8830222f}},
                                           // straight down: yaw and roll are one turn, read back as yaw
                                           EulerCase{{90, 30, 0}, {90, 30, 0}, {0, -1, 0}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, ReparentingUnderATurnedAndScaledParentKeepsTheWorldPose) {
    SceneObject* parent = Make("Parent");
    parent->SetLocalPosition({3, -2, 5});
    parent->SetLocalEulerAngles({10, 70, -30});
    // The same scale on all axes, because an uneven one under a different rotation would shear the
    // child, which position, rotation and scale cannot express.
    parent->SetLocalScale({2, 2, 2});
    SceneObject* child = Make("Child");
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({0, 45, 0});
    child->SetLocalScale({1, 3, 0.5f});
    const glm::mat4 before = child->WorldMatrix();
    const glm::quat rotation = child->WorldRotation();

    // With true the local values are worked out anew so that the world pose stays; with false,
    // further down, they are kept and the pose moves.
    child->SetParent(parent, true);
    ExpectNear(child->WorldPosition(), {1, 2, 3});
    ExpectSameRotation(child->WorldRotation(), rotation);
    ExpectNear(child->WorldScale(), {1, 3, 0.5f});
    // Compares the three axes and the position, leaving out the constant bottom row.
    for (int column = 0; column < 4; ++column) ExpectNear(glm::vec3(child->WorldMatrix()[column]), glm::vec3(before[column]));
    // The world scale divided by the parent's 2.
    ExpectNear(child->LocalScale(), {0.5f, 1.5f, 0.25f});

    // Back to the root keeps it too; without keeping, the local values stay and the pose changes.
    child->SetParent(nullptr, true);
    ExpectNear(child->LocalPosition(), {1, 2, 3});
    ExpectNear(child->LocalScale(), {1, 3, 0.5f});
    child->SetParent(parent, false);
    ExpectNear(child->LocalPosition(), {1, 2, 3});
    ExpectNear(child->WorldPosition(), parent->TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldMatrixOfEveryDescendant) {
    SceneObject* root = Make("Root");
    SceneObject* mid = Make("Mid", root);
    SceneObject* leaf = Make("Leaf", mid);
    mid->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({0, 0, 2});
    // Without this read nothing would be cached yet, and the checks below could not catch a stale
    // matrix.
    ExpectNear(leaf->WorldPosition(), {0, 1, 2});  // caches all three
    root->SetLocalEulerAngles({0, 90, 0});
    // A yaw of 90 takes (x, y, z) to (z, y, -x), so (0, 1, 2) becomes (2, 1, 0). The doubled scale
    // then gives (4, 2, 0).
    ExpectNear(leaf->WorldPosition(), {2, 1, 0});
    root->SetLocalScale({2, 2, 2});
    ExpectNear(mid->WorldPosition(), {0, 2, 0});
    ExpectNear(leaf->WorldPosition(), {4, 2, 0});
    // The target is in world space, so the local position has to undo the turn and scale of the
    // ancestors.
    leaf->SetWorldPosition({1, 1, 1});
    ExpectNear(leaf->WorldPosition(), {1, 1, 1});
    // The root is still turned by 90, so mid needs an opposite local turn to face +z in the world.
    mid->SetWorldRotation(engine::math::QuatFromEuler({0, 0, 0}));
    ExpectNear(mid->EulerAngles(), {0, 0, 0});
    ExpectNear(mid->Forward(), {0, 0, 1});
}

TEST_F(TransformTest, PointsDirectionsAndVectorsGoBothWays) {
    SceneObject* parent = Make("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 1, 1});
    SceneObject* o = Make("Object", parent);
    o->SetLocalPosition({0, 0, 1});
    o->SetLocalScale({1, 4, 1});

    // The child's offset of 1 along z is turned onto x and added to the parent's 10.
    ExpectNear(o->TransformPoint({0, 0, 0}), {11, 0, 0});
    // Directions are turned but keep their length, and Right below is a unit vector despite the
    // parent's scale of 2.
    ExpectNear(o->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(o->Right(), {0, 0, -1});
    ExpectNear(o->Up(), {0, 1, 0});
    // Vectors take the scale but not the position: the child's scale makes it (1, 4, 0), the
    // parent's (2, 4, 0), and the yaw (0, 4, -2).
    ExpectNear(o->TransformVector({1, 1, 0}), {0, 4, -2});
    for (const glm::vec3 p : {glm::vec3(1, 2, 3), glm::vec3(-5, 0.5f, 7)}) {
        ExpectNear(o->InverseTransformPoint(o->TransformPoint(p)), p);
        ExpectNear(o->InverseTransformDirection(o->TransformDirection(p)), p);
        ExpectNear(o->InverseTransformVector(o->TransformVector(p)), p);
    }
    // The two matrices must cancel out, uneven scales included.
    const glm::mat4 identity = o->WorldMatrix() * o->WorldToLocalMatrix();
    for (int i = 0; i < 4; ++i) ExpectNear(glm::vec3(identity[i]), glm::vec3(glm::mat4(1.0f)[i]));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    SceneObject* parent = Make("Parent");
    parent->SetLocalEulerAngles({0, 0, 40});  // a turned parent must not matter
    SceneObject* eye = Make("Eye", parent);
    eye->SetWorldPosition({0, 10, -10});
    eye->LookAt({0, 0, 0});
    ExpectNear(eye->Forward(), glm::normalize(glm::vec3(0, -1, 1)));
    // A level right axis means no roll, although the parent is rolled by 40.
    EXPECT_NEAR(eye->Right().y, 0.0f, 1e-5f);
    EXPECT_GT(eye->Up().y, 0.0f);
    // The target is 10 below and 10 ahead, hence a pitch of 45.
    ExpectNear(eye->EulerAngles(), {45, 0, 0}, 1e-3f);
    // Straight down still gives a valid rotation.
    eye->LookAt(eye->WorldPosition() + glm::vec3(0, -1, 0));
    // Forward is parallel to the up axis here, so a right axis cannot come from their cross
    // product, which is zero.
    ExpectNear(eye->Forward(), {0, -1, 0});
}

}  // namespace
