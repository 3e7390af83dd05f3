/*
 * Keeps the rig's height, yaw and zoom within ranges fitted to the buildings, and places the
 * camera on it late in each frame. Fitting sets the height range, then the clipping planes, then
 * the zoom range; the planes come before the zoom because FocusDistance derives from them and
 * drives both field of view and camera distance. OnLateFrame applies the speeds through the public
 * setters, damps them, and only then positions the camera against the updated rig.
 */
#include "gameplay/gameplay_camera.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/time.h"
#include "gameplay/gameplay_controller.h"

namespace Gameplay {
namespace {
constexpr float pi = 3.1415927f;
}  // namespace

void GameplayCamera::OnCreate() {
    SingletonBehaviour::OnCreate();
    SetEnabled(false);  // until Init
}

void GameplayCamera::Init(GameplayController* controller) {
    gameplay = controller;
    SetEnabled(true);
}

float GameplayCamera::VerticalPosition() const { return Owner().LocalPosition().y; }

float GameplayCamera::FocusDistance() const {
    const engine::Camera* cam = camera.Get();
    return cam ? (cam->NearClipPlane() + cam->FarClipPlane()) * 0.5f : 10.0f;
}

float GameplayCamera::Size() const {
    const engine::Camera* cam = camera.Get();
    return cam ? cam->OrthographicSize() : sizeRange.y;
}

void GameplayCamera::SetVerticalPosition(float value) {
    const float v = std::clamp(value, verticalRange.x, verticalRange.y);
    glm::vec3 p = Owner().LocalPosition();
    p.y = v;
    Owner().SetLocalPosition(p);
    const float worldHeight = Owner().WorldPosition().y;
    // The threshold lies half a building height below the top building's base: centre 20 and
    // height 10 give 10, while the base is at 15. This event fires only on a change, whereas
    // OnVerticalPositionChanged fires on every call.
    const bool looking = worldHeight > topBuildingBounds.center.y - topBuildingBounds.Size().y;
    if (looking != lookingAtBuilding) {
        lookingAtBuilding = looking;
        OnLookAtTopBuilding.Raise(looking);
    }
    const GameplayController* controller = gameplay.Get();
    SetFocusedBuilding(controller ? controller->GetBuilding(worldHeight) : nullptr);
    OnVerticalPositionChanged.Raise(v);
}

void GameplayCamera::SetFocusedBuilding(Building* building) {
    if (focusedBuilding.Get() == building) return;
    focusedBuilding = building;
    OnBuildingFocused.Raise(building);
}

void GameplayCamera::SetVerticalSpeed(float value) { verticalSpeed = std::clamp(value, -maxVerticalSpeed, maxVerticalSpeed); }

void GameplayCamera::SetRotation(float degrees) {
    // For example, 190 becomes 370, repeats to 10 and ends as -170; exactly 180 becomes -180.
    rotation = engine::math::Repeat(degrees + 180.0f, 360.0f) - 180.0f;
    if (rotation >= 180.0f) rotation -= 360.0f;  // float rounding at the top end
    Owner().SetLocalRotation(glm::angleAxis(glm::radians(rotation), glm::vec3(0, 1, 0)));
}

void GameplayCamera::SetRotationSpeed(float value) {
    rotationSpeed = std::clamp(value, -RotationSpeedMax, RotationSpeedMax);
    // Drops the damping's own momentum, so a new fling is not bent by the previous one.
    rotationSpeedDampSpeed = 0;
}

void GameplayCamera::SetSize(float value) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const float size = std::clamp(value, sizeRange.x, sizeRange.y);
    cam->SetOrthographicSize(size);
    const float aspect = std::max(cam->Aspect(), 1e-3f);
    // The factor is 360 / pi: it doubles the half angle and converts it to degrees. Size 5 at
    // distance 10 with aspect 1 gives about 53 degrees. The small minimums keep both divisions
    // away from zero.
    cam->SetFieldOfView(std::atan(size / std::max(FocusDistance(), 1e-3f)) * 114.59156f / aspect);
}

void GameplayCamera::SetBuilding(Building* building) {
    Building* one[] = {building};
    OnBuildingsSetChanged(building ? std::span<Building* const>(one) : std::span<Building* const>());
    // Comes after the fitting, because setting the height there has already focused whatever the
    // controller returned.
    SetFocusedBuilding(building);
}

void GameplayCamera::OnBuildingsSetChanged(std::span<Building* const> buildings) {
    // Starts as low as possible so that the first building replaces it.
    topBuildingBounds = Box(glm::vec3(0, -FLT_MAX, 0), glm::vec3(1.0f));
    Box all(glm::vec3(0.0f), glm::vec3(1.0f));
    for (Building* building : buildings) {
        if (!building) continue;
        // Removing first keeps a building that is fitted again from calling back twice.
        building->OnFocus.RemoveTagged(this);
        building->OnFocus.Add(this, [this](Buildables::Buildable::PlacementType p, glm::vec3 point) { OnElementFocus(p, point); });
        all.Encapsulate(building->Bounds());
        if (topBuildingBounds.center.y < building->Bounds().center.y) topBuildingBounds = building->Bounds();
    }
    Owner().SetWorldPosition(all.center);
    // Must be taken before the headroom is added below. A single building from 0 to 20 starts at
    // about 12.4, while its upper limit becomes 40.
    const float startHeight = engine::math::Lerp(topBuildingBounds.Min().y, all.Max().y, 0.618034f);
    // Room above the top building to look down on it.
    const glm::vec3 top = all.Max() + glm::vec3(0, topBuildingBounds.Size().y, 0);
    all = Box::FromMinMax(all.Min(), top);
    verticalRange = {all.Min().y, all.Max().y};
    // The start height is clamped by the range of this fitting, not the one before it.
    SetVerticalPosition(startHeight);

    // Width, depth and the top building's height set the scale, not the height of the whole stack.
    // For 8, 12 and 9, m is 17, which puts the far plane about 53.4 beyond the near one and the
    // zoom limit at 7.65.
    float m = glm::length(glm::vec3(all.Size().x, topBuildingBounds.Size().y, all.Size().z));
    if (engine::Camera* cam = camera.Get()) {
        cam->SetFarClipPlane(m * pi + cam->NearClipPlane());
        if (engine::Scene* scene = Owner().GetScene()) {
            scene->Environment().fogStart = cam->FarClipPlane() * 0.5f;
            scene->Environment().fogEnd = cam->FarClipPlane();
        }
    }
    m *= 0.45f;
    // Keeps the previous ratio of the limits: {1, 10} with m at 7.65 becomes {0.765, 7.65}. A zero
    // upper limit would divide by zero, so both limits then become m.
    sizeRange = {sizeRange.y != 0 ? m * sizeRange.x / sizeRange.y : m, m};
    SetSize(engine::math::Lerp(sizeRange.x, sizeRange.y, 0.9f));
}

void GameplayCamera::OnElementFocus(Buildables::Buildable::PlacementType, const glm::vec3& point) {
    // Points from the piece to the rig, so its yaw is the one that puts the camera on the piece's
    // side. Near the axis that direction means little, and the turn is skipped.
    const glm::vec3 v = Owner().WorldPosition() - point;
    if (std::abs(v.x) + std::abs(v.z) > pi)
        SetRotationSpeed(engine::math::DeltaAngle(rotation, glm::degrees(std::atan2(v.x, v.z))) / movementSpeedDownDampTime);
    SetVerticalSpeed(-v.y / movementSpeedDownDampTime);
}

void GameplayCamera::OnLateFrame() {
    const float dt = static_cast<float>(engine::Time::FrameTime());
    SetRotation(rotation + rotationSpeed * dt);
    // Below this speed the height is left alone, so a resting rig stops raising height events.
    if (std::abs(verticalSpeed) > 0.1f) SetVerticalPosition(VerticalPosition() + verticalSpeed * dt);

    // The idle drift keeps the direction of the current turn.
    const float target = engine::math::Sign(rotationSpeed) * stationaryRotationSpeed;
    const float smoothTime = std::abs(rotationSpeed) > stationaryRotationSpeed ? movementSpeedDownDampTime : movementSpeedUpDampTime;
    rotationSpeed = engine::math::SmoothDamp(rotationSpeed, target, rotationSpeedDampSpeed, smoothTime, dt);
    // Clamped, so a long frame stops the rig instead of sending it back the other way.
    verticalSpeed *= std::clamp(1.0f - dt * pi / movementSpeedDownDampTime, 0.0f, 1.0f);

    PlaceCamera();
    // Reapplied each frame because the size range, aspect or focus distance may have changed since
    // the last call.
    SetSize(Size());
}

void GameplayCamera::PlaceCamera() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::SceneObject& eye = cam->Owner();
    const float d = FocusDistance();
    const float pitch = glm::radians(eye.EulerAngles().x);
    // At pitch 30 degrees and distance 10 this is 5 up and about 8.7 back from the rig origin.
    const glm::vec3 offset(0, d * std::sin(pitch), -d * std::cos(pitch));
    // Shift sideways so the rig origin shows at viewportCenter.
    const glm::vec3 aimed = cam->ViewportToWorldPoint({viewportCenter.x, viewportCenter.y, d}) - eye.Forward() * d;
    // The sideways shift is turned into rig space because it is added to a local position. It is
    // zero when viewportCenter is the middle of the view.
    const glm::vec3 correction = glm::inverse(Owner().WorldRotation()) * (eye.WorldPosition() - aimed);
    eye.SetLocalPosition(offset + correction);
}

}  // namespace Gameplay
