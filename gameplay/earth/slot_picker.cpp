/*
 * Resolves a tap by screen distance, after the click ray has had a first look. Only a hit that is
 * not a slot is clicked straight from the ray; a slot it hits still has to win on distance. Tap
 * gathers the active, camera-facing slots through InReach and OnScreen, then clicks the nearest
 * or, when the runner-up is too close and the view can still narrow, turns and zooms the camera.
 * Nothing is remembered between taps, so the next one is judged afresh against the new view.
 */
#include "gameplay/earth/slot_picker.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "gameplay/earth/hangar_camera.h"

namespace Gameplay::District {
namespace {

// A slot this much turned away from the camera (the cosine between its up and the way to the eye) sits
// on the globe's rim or behind it: not in reach.
constexpr float minFacing = 0.15f;

}  // namespace

float SlotPicker::FingerPixels() const {
    const glm::vec2 screen(engine::Current().GetRenderWorld().ScreenSize());
    return fingerWidth * std::min(screen.x, screen.y);
}

bool SlotPicker::OnScreen(const Slot& slot, glm::vec2& screenPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::SceneObject& object = slot.Owner();
    const auto* collider = object.GetComponent<engine::SphereCollider>();
    const glm::vec3 target = object.TransformPoint(collider ? collider->center : glm::vec3(0.0f));
    const glm::vec3 eye = camera->Owner().WorldPosition();
    const glm::vec3 up = object.WorldRotation() * glm::vec3(0, 1, 0);
    const glm::vec3 toEye = eye - object.WorldPosition();
    // The length test must come first: normalizing a zero vector gives NaN, which would pass the
    // facing test.
    if (glm::dot(toEye, toEye) < 1e-12f || glm::dot(glm::normalize(up), glm::normalize(toEye)) < minFacing) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    if (screen.z <= 0) return false;
    screenPoint = glm::vec2(screen);
    return true;
}

std::vector<SlotPicker::Candidate> SlotPicker::InReach(glm::vec2 screenPoint) const {
    std::vector<Candidate> candidates;
    const District* d = district.Get();
    if (!d) return candidates;
    const float reach = FingerPixels();
    for (const auto& ref : d->Slots) {
        Slot* slot = ref.Get();
        glm::vec2 at;
        // The order matters: OnScreen needs a live slot, and `at` is set only when it returns
        // true.
        if (!slot || !slot->IsActiveAndEnabled() || !OnScreen(*slot, at)) continue;
        const float distance = glm::length(at - screenPoint);
        if (distance <= reach) candidates.push_back({slot, distance});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    return candidates;
}

SlotPicker::Outcome SlotPicker::Tap(glm::vec2 screenPoint) {
    // Something clickable that is not a slot takes the tap as the click ray finds it.
    if (const ClickRaycaster* ray = raycaster.Get()) {
        IClickable* hit = ray->Pick(screenPoint);
        if (hit && !dynamic_cast<Slot*>(hit)) {
            hit->Click();
            return Outcome::Picked;
        }
    }
    const std::vector<Candidate> near = InReach(screenPoint);
    if (near.empty()) return Outcome::Nothing;
    // With the default settings and a shorter side of 1080 pixels, a finger is 118.8 pixels and
    // the margin about 47.5: slots 20 and 60 pixels away are crowded, 20 and 70 are not.
    const bool crowded = near.size() > 1 && near[1].distance - near[0].distance < ambiguity * FingerPixels();
    if (crowded && CanZoomIn()) {
        ZoomInBetween(*near[0].slot, *near[1].slot);
        return Outcome::ZoomedIn;
    }
    near[0].slot->Click();
    return Outcome::Picked;
}

bool SlotPicker::CanZoomIn() const {
    const engine::Camera* camera = engine::Camera::Main();
    const EarthCamera* limits = zoom.Get();
    if (!camera) return false;
    const float closest = limits ? limits->zoomBorder.x : 1.0f;
    // The slack of 0.5 makes a view that has all but reached the limit pick the nearest slot
    // instead of zooming by next to nothing.
    return camera->FieldOfView() > closest + 0.5f;
}

void SlotPicker::ZoomInBetween(const Slot& a, const Slot& b) {
    const glm::vec3 between = (a.Owner().WorldPosition() + b.Owner().WorldPosition()) * 0.5f;
    if (HangarCamera::IsInstanced()) HangarCamera::Instance()->LookAt(between);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const EarthCamera* limits = zoom.Get();
    const float closest = limits ? limits->zoomBorder.x : 1.0f;
    // A view of 60 narrows to 33, or stops at 40 if that is the limit.
    const float target = std::max(closest, camera->FieldOfView() * zoomFactor);
    // The tween outlives this call, so its callbacks check the reference each time.
    engine::Ref<engine::Camera> eye(camera);
    engine::Tweens::To<float>(
        *this, [eye] { return eye ? eye->FieldOfView() : 0.0f; },
        [eye](const float& fov) {
            if (engine::Camera* c = eye.Get()) c->SetFieldOfView(fov);
        },
        target, zoomSeconds);
}

}  // namespace Gameplay::District
