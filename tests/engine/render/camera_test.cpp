// Camera conversions in both projections, and screen rays against colliders.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Camera;
using engine::RaycastHit;

// Compares component by component with non-fatal checks, so one failing call can report several
// axes by name. The tolerance is absolute, not relative to the size of the values.
void ExpectNear(const glm::vec3& got, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(got.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(got.z, expected.z, tolerance) << "z";
}

// RenderTest already brings the gtest fixture, so the projection comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CameraTest : public testing_support::RenderTest, public ::testing::WithParamInterface<Camera::Projection> {
protected:
    // RenderTest's constructor has already made the camera. The off-centre, non-square viewport
    // and the camera turned on all three axes make a swapped axis, a dropped offset or a forgotten
    // rotation change the results.
    void SetUp() override {
        camera->SetProjection(GetParam());
        camera->SetViewportRect({0.25f, 0.1f, 0.5f, 0.8f});
        cameraObject->SetLocalPosition({3, 4, -12});
        cameraObject->SetLocalEulerAngles({15, -20, 5});
    }
};

TEST_P(CameraTest, ConversionsRoundTripBetweenWorldViewportAndScreen) {
    // With this camera the points lie about 12.9, 17.1 and 39.9 units ahead along the forward
    // axis, so the perspective divide meets no zero or negative depth.
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, -1, 5), glm::vec3(-4, 6, 30)}) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world);
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen);
        ExpectNear(camera->ScreenToViewportPoint(screen), viewport);
        // The z of a viewport point is the depth along the forward axis in world units, in both
        // projections. It is neither the straight-line distance to the camera nor a normalised
        // depth.
        EXPECT_NEAR(viewport.z, glm::dot(world - cameraObject->WorldPosition(), cameraObject->Forward()), 1e-3f);
    }
    // The viewport's centre lies on the forward axis; its corners on the screen's rectangle.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 7}), cameraObject->WorldPosition() + cameraObject->Forward() * 7.0f);
    const glm::vec2 screen = engine->GetRenderWorld().ScreenSize();
    // The rectangle starts at 0.25, 0.1 and spans 0.5, 0.8, so its far corner is at 0.75, 0.9 of
    // the screen. The depth of 1 passes through unchanged.
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 1}), {screen.x * 0.25f, screen.y * 0.1f, 1});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 1}), {screen.x * 0.75f, screen.y * 0.9f, 1});
}

TEST_P(CameraTest, AScreenRayPassesThroughTheWorldPointsOfItsPixel) {
    const glm::vec3 target(1, 2, 6);
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    // Dropping the depth leaves just the pixel. The ray has to find the target again without
    // knowing how far away it was.
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    // Projecting the target onto the ray gives the nearest point of the ray, provided the
    // direction has unit length. That point equals the target only if the ray really passes
    // through it.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target);
    // Rays start on the near plane, measured along the forward axis. Hit distances therefore leave
    // out the stretch between the camera and that plane.
    EXPECT_NEAR(glm::dot(ray.origin - cameraObject->WorldPosition(), cameraObject->Forward()), camera->NearClipPlane(), 1e-4f);
}

TEST_P(CameraTest, TheProjectionMatrixAgreesWithTheViewportConversion) {
    const glm::vec3 world(2, -1, 5);
    const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1);
    // The divide matters in perspective, where w grows with depth; in an orthographic projection w
    // stays 1.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    // Maps the clip range -1 to 1 onto 0 to 1, so an ndc of 0 becomes 0.5. Depth is not compared,
    // since viewport.z is in world units.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(Camera::Projection::Perspective, Camera::Projection::Orthographic));

class RaycastTest : public testing_support::RenderTest {};

TEST_F(RaycastTest, AScreenRayHitsTheSlotColliderOnATurnedGlobe) {
    engine::SceneObject* globe = Make("Globe");
    globe->SetLocalScale({4, 4, 4});
    engine::SceneObject* slot = Make("Slot", globe);
    // The globe's scale of 4 applies to its child too: the slot's centre lands 2 units out, on the
    // surface of a globe of radius 0.5 * 4 = 2, and its own radius becomes 0.05 * 4 = 0.2, so it
    // sticks out.
    slot->SetLocalPosition({0, 0, -0.5f});  // on the side facing the camera, before the globe turns
    auto* collider = slot->AddComponent<engine::SphereCollider>();
    collider->radius = 0.05f;
    globe->AddComponent<engine::SphereCollider>()->radius = 0.5f;

    globe->SetLocalEulerAngles({0, 90, 0});  // the slot swings to the -x side
    const glm::vec3 slotWorld = slot->WorldPosition();
    ExpectNear(slotWorld, {-2, 0, 0});
    cameraObject->SetLocalPosition({-10, 0, 0});
    cameraObject->LookAt({0, 0, 0});
    const glm::vec2 pixel(camera->WorldToScreenPoint(slotWorld));

    RaycastHit hit;
    ASSERT_TRUE(engine->GetPhysics().Raycast(camera->ScreenPointToRay(pixel), hit, 100));
    EXPECT_EQ(hit.collider, collider);
    // The camera is 10 from the globe's centre, the slot's centre 2 out and its surface another
    // 0.2, which leaves 7.8 less the near distance.
    EXPECT_NEAR(hit.distance, 10 - 2 - 0.2f - camera->NearClipPlane(), 1e-3f);

    std::vector<RaycastHit> all;
    EXPECT_EQ(engine->GetPhysics().RaycastAll(camera->ScreenPointToRay(pixel), all, 100), 2u);
    EXPECT_EQ(all[0].collider, collider);
    EXPECT_LT(all[0].distance, all[1].distance);

    // Masked out, the globe behind is hit instead; too short, nothing.
    slot->SetLayer(3);
    // The mask has a bit per layer; clearing bit 3 leaves out the slot but not the globe.
    ASSERT_TRUE(engine->GetPhysics().Raycast(camera->ScreenPointToRay(pixel), hit, 100, ~(1u << 3)));
    EXPECT_NE(hit.collider, collider);
    EXPECT_FALSE(engine->GetPhysics().Raycast(camera->ScreenPointToRay(pixel), hit, 5));
    // Turned away, the ray through the same pixel misses the slot.
    globe->SetLocalEulerAngles({0, 0, 0});
    // The slot is back at (0, 0, -2) with a radius of 0.2, well off this ray along the x axis. No
    // mask is passed, so its layer plays no part in the miss.
    ASSERT_TRUE(engine->GetPhysics().Raycast(camera->ScreenPointToRay(pixel), hit, 100));
    EXPECT_NE(hit.collider, collider);
}

TEST_F(RaycastTest, BoxCollidersFollowTheirObjectsTurnAndScale) {
    engine::SceneObject* o = Make("Box");
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    o->SetLocalScale({1, 1, 3});
    o->SetLocalEulerAngles({0, 90, 0});  // the long side now lies along x
    RaycastHit hit;
    ASSERT_TRUE(engine->GetPhysics().Raycast(engine::Ray({-10, 0, 0}, {1, 0, 0}), hit));
    // The half size of 1 times the scale of 3 puts the near face at x = -3, which is 7 from the
    // start at -10.
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0});
    // Across the turned box the half width is 1, so z = 2 passes beside it. If the turn were
    // ignored, the half length of 3 would still be hit.
    EXPECT_FALSE(engine->GetPhysics().Raycast(engine::Ray({-10, 0, 2}, {1, 0, 0}), hit));
    box->SetEnabled(false);
    EXPECT_FALSE(engine->GetPhysics().Raycast(engine::Ray({-10, 0, 0}, {1, 0, 0}), hit));
    // Disabling takes the collider out of the physics count as well as out of the hits.
    EXPECT_EQ(engine->GetPhysics().ColliderCount(), 0u);
}

}  // namespace
