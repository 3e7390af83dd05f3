// Bounds, rays and planes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/bounds.h"
#include "engine/math/plane.h"

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;

TEST(Bounds, EncapsulateGrowsAroundPointsAndBoxes) {
    // The second argument is the full size, so this box reaches from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    // The far side stays at -1, so x now spans -1 to 3: the centre moves to 1 and the half size
    // becomes 2.
    b.Encapsulate(glm::vec3(3, 0, 0));
    EXPECT_EQ(b.Min(), glm::vec3(-1, -1, -1));
    EXPECT_EQ(b.Max(), glm::vec3(3, 1, 1));
    EXPECT_EQ(b.center, glm::vec3(1, 0, 0));
    EXPECT_EQ(b.extents, glm::vec3(2, 1, 1));
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max().y, 10.5f);
    // The gap between the two boxes counts as inside, since the result is one box around both.
    EXPECT_TRUE(b.Contains({0, 5, 0}));
    EXPECT_FALSE(b.Contains({0, 11, 0}));
}

TEST(Bounds, RaysEnterAtTheNearFaceOrMiss) {
    // This box spans z from 4 to 6, so a ray from the origin enters at 4.
    const Bounds b({0, 0, 5}, {2, 2, 2});
    float d = -1;
    ASSERT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
    EXPECT_FLOAT_EQ(d, 4);
    EXPECT_FALSE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, -1}), d));
    EXPECT_FALSE(b.IntersectRay(Ray({0, 3, 0}, {0, 0, 1}), d));
    ASSERT_TRUE(b.IntersectRay(Ray({0, 0, 5}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 0);  // from inside
}

TEST(Bounds, TransformedBoxHoldsEveryTurnedCorner) {
    const Bounds b({1, 0, 0}, {2, 2, 2});
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {0, 5, 0}), glm::radians(45.0f), glm::vec3(0, 1, 0));
    const Bounds t = b.Transformed(m);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on each axis, which gives all eight corners.
        const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 moved = glm::vec3(m * glm::vec4(corner, 1));
        // Corners can lie right on a face of the new box, so it is widened slightly against
        // rounding.
        EXPECT_TRUE(Bounds(t.center, t.Size() + glm::vec3(1e-4f)).Contains(moved)) << i;
    }
    // At 45 degrees a corner one unit out on x and z reaches cos 45 + sin 45 = 1.414 along x.
    EXPECT_NEAR(t.extents.x, std::sqrt(2.0f), 1e-5f);
}

TEST(Plane, RaycastGivesTheDistanceInFrontAndRefusesParallelOrBehind) {
    const Plane ground({0, 1, 0}, glm::vec3(0, 2, 0));
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 8);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    // A plane behind the ray is refused, yet the distance is still written, as a negative number.
    EXPECT_LT(enter, 0);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 5}), 5);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
}

}  // namespace
