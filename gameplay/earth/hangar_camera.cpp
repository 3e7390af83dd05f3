/*
 * Orbits a camera holder by turning the pivot that carries it. Drag turns the pivot at once and
 * blends the movement into rotateVelocity; OnFrame then keeps, halves or zeroes that speed, or
 * lets Inertia run it down. MovePosition and LookAt work through the tweens glide and look
 * instead, and a drag kills only look. The holder's position passes through cameraBasePosition,
 * which OnFirstFrame must read before the first glide starts from it.
 */
#include "gameplay/earth/hangar_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/math/euler.h"
#include "engine/math/math_functions.h"
#include "engine/render/render_world.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "gameplay/earth/earth_angles.h"

namespace Gameplay::District {
namespace {

constexpr float glideSeconds = 1;

// Shortens the vector as a whole, so its direction survives: (30, 40, 0) with limit 20 has length
// 50 and becomes (12, 16, 0).
glm::vec3 ClampLength(const glm::vec3& v, float length) {
    const float l = glm::length(v);
    return l > length && l > 0 ? v * (length / l) : v;
}

}  // namespace

std::string_view HangarCamera::NameOf(CameraPositionType type) {
    // Indexed by the enum's value, so the names must keep the enum's order; a value past the end
    // gives an empty view.
    static constexpr std::string_view names[] = {"Center", "TopLeft", "TopRight", "MainGun", "Tower",
                                                  "Track",  "Armor",   "Engine",   "Top",     "Right"};
    const auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : std::string_view{};
}

void HangarCamera::OnFirstFrame() {
    engine::SceneObject* pivot = rotatePoint.Get();
    engine::SceneObject* holder = cameraPoint.Get();
    if (pivot && holder) {
        cameraDistance = glm::distance(pivot->WorldPosition(), holder->WorldPosition());
        cameraBasePosition = holder->LocalPosition();
    }
    dragged = false;
    started = true;
    MovePosition(CameraPositionType::Center);
}

void HangarCamera::MovePosition(CameraPositionType type) {
    // Both tweens stop before the lookup, so a type without a preset still halts the camera, while
    // the current preset and its lock stay in force.
    glide.Kill();
    look.Kill();
    auto preset = std::find_if(positions.begin(), positions.end(), [type](const auto& p) { return p.Type == type; });
    if (preset == positions.end()) return;
    engine::SceneObject* pivot = rotatePoint.Get();
    engine::SceneObject* holder = cameraPoint.Get();
    if (!pivot || !holder) return;
    glide = engine::Tweens::Sequence(*this);
    // This drives cameraBasePosition rather than the holder, because OnLateFrame overwrites the
    // holder's position with it.
    glide.Append(engine::Tweens::Value(*this, cameraBasePosition, preset->CameraPosition, glideSeconds));
    glide.Join(engine::Tweens::RotateLocal(*this, *holder, engine::math::QuatFromEuler(preset->CameraRotation), glideSeconds));
    glide.Join(engine::Tweens::MoveLocal(*this, *pivot, preset->PointPosition, glideSeconds));
    if (preset->LockRotation)
        glide.Join(engine::Tweens::RotateLocal(*this, *pivot, engine::math::QuatFromEuler(preset->PointRotation), glideSeconds));
    // Set as the glide starts, so a locked preset refuses drags from its first frame. Being a
    // copy, it stays valid when SavePosition grows the list.
    currentCameraPositionParams = *preset;
    currentPositionType = preset->Type;
    hasCurrent = true;
}

void HangarCamera::LookAt(const glm::vec3& worldPoint) {
    engine::SceneObject* pivot = rotatePoint.Get();
    if (!pivot) return;
    // Must come before the new turn is made, since MovePosition kills look.
    if (Locked()) MovePosition(CameraPositionType::Center);
    const glm::vec3 offset = worldPoint - pivot->WorldPosition();
    // A point at the pivot's centre has no direction, and normalising it would divide by zero.
    if (glm::dot(offset, offset) < 1e-12f) return;
    const glm::vec3 d = glm::normalize(offset);
    // The holder sits behind the pivot (local -z): pitch lifts it to the point's height, yaw brings it
    // round to the point's side.
    const float pitch = std::clamp(glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))) - lookFromBelow, minAngleX, maxAngleX);
    // A point towards -z needs no yaw; one at d = (1, 0, 0) gives atan2(1, 0) = 90, so yaw -90.
    const float yaw = -glm::degrees(std::atan2(d.x, -d.z));
    look.Kill();
    // Otherwise the speed from before the turn would resume once it ends.
    rotateVelocity = glm::vec3(0.0f);
    look = engine::Tweens::RotateLocal(*this, *pivot, engine::math::QuatFromEuler({pitch, yaw, 0}), glideSeconds);
}

void HangarCamera::SavePosition() {
    engine::SceneObject* pivot = rotatePoint.Get();
    engine::SceneObject* holder = cameraPoint.Get();
    if (!pivot || !holder) return;
    CameraPositionParams preset{std::string(NameOf(currentPositionType)), currentPositionType, holder->LocalPosition(),
                                holder->LocalEulerAngles(), pivot->LocalPosition(), pivot->LocalEulerAngles(), false};
    auto same = std::find_if(positions.begin(), positions.end(), [&](const auto& p) { return p.Type == preset.Type; });
    if (same == positions.end()) {
        positions.push_back(preset);
        return;
    }
    // A replaced preset keeps its lock, whereas a newly added one starts unlocked. The active copy
    // is unchanged until the next MovePosition.
    preset.LockRotation = same->LockRotation;
    *same = preset;
}

void HangarCamera::OnFrame() {
    const float dt = static_cast<float>(engine::Time::FrameTime());
    if (look.IsActive()) return;  // turning towards a place: the inertia waits (a drag ends the turn)
    if (Locked()) {
        rotateVelocity = glm::vec3(0.0f);
    } else if (!isUse) {
        Inertia(dt);
    } else if (dragged) {
        dragged = false;  // the finger moved this frame: keep the speed it gave
    } else {
        rotateVelocity *= 0.5f;  // a finger held still stops the orbit
    }
}

void HangarCamera::Inertia(float dt) {
    float& vx = rotateVelocity.x;
    // With acceleration 0.01, a speed of 20 loses 0.2 and one of 0.5 loses 0.01. At or below 0.01
    // it snaps to zero instead of stepping past it.
    if (std::abs(vx) > acceleration) vx -= std::max(1.0f, std::min(30.0f, std::abs(vx))) * acceleration * engine::math::Sign(vx);
    else vx = 0;

    // The yaw settles to the idle spin, in the direction it last had; the spin itself settles with the
    // other ambient motion when nobody touches the globe.
    const float idleSpin = rotateSpeed * engine::AmbientMotion::CurrentWeight();
    float& vy = rotateVelocity.y;
    const float s = engine::math::Sign(vy);
    rotateVelocitySign = s;
    const float f = vy - s * idleSpin;
    // Works from either side of the idle speed. With idle 2 and acceleration 0.01, vy = 5 gives f
    // = 3 and drops by 0.09, while vy = 1 gives f = -1 and rises by 0.01.
    if (std::abs(f) > acceleration) vy -= std::max(1.0f, std::min(10.0f, f * f)) * acceleration * engine::math::Sign(f);
    else vy = s * idleSpin;

    // A still orbit leaves the pivot alone: its angles, read back and written again, could creep.
    if (rotateVelocity == glm::vec3(0.0f)) return;
    if (engine::SceneObject* pivot = rotatePoint.Get()) {
        pivot->SetLocalEulerAngles(pivot->LocalEulerAngles() + rotateVelocity * dt);
        ClampPitch();
    }
}

void HangarCamera::ClampPitch() {
    engine::SceneObject* pivot = rotatePoint.Get();
    if (!pivot) return;
    // Normalised before the clamp: a pitch read back as 350 means -10 and is within -20 to 20, but
    // clamped raw it would jump to 20.
    glm::vec3 angles = NormalizeAngles(pivot->LocalEulerAngles());
    angles.x = std::clamp(angles.x, minAngleX, maxAngleX);
    pivot->SetLocalEulerAngles(angles);
}

void HangarCamera::OnLateFrame() {
    // Until OnFirstFrame has run, cameraBasePosition is zero and would pull the holder onto the
    // pivot.
    if (engine::SceneObject* holder = cameraPoint.Get(); holder && started) holder->SetLocalPosition(cameraBasePosition);
}

void HangarCamera::OnPointerDown(engine::ui::PointerEventData&) { isUse = true; }
void HangarCamera::OnPointerUp(engine::ui::PointerEventData&) { isUse = false; }
void HangarCamera::OnPointerExit(engine::ui::PointerEventData&) { isUse = false; }
void HangarCamera::OnDrag(engine::ui::PointerEventData& data) { Drag(data.delta); }

void HangarCamera::Drag(glm::vec2 delta) {
    if (Locked()) return;
    look.Kill();
    engine::SceneObject* pivot = rotatePoint.Get();
    if (!pivot) return;
    const float width = static_cast<float>(engine::Current().GetRenderWorld().ScreenSize().x);
    // Both axes are divided by the width, so equal pixel movements turn the pivot equally in pitch
    // and yaw.
    const glm::vec3 v = ClampLength(glm::vec3(-delta.y, delta.x, 0) * dragCoef / width, maxSpeed);
    pivot->SetLocalEulerAngles(pivot->LocalEulerAngles() + v);
    ClampPitch();
    const float dt = std::max(static_cast<float>(engine::Time::FrameTime()), 1e-4f);
    // Averages the old speed with this event's: 4 before and 0.2 degrees in 0.02 seconds give 2 +
    // 5 = 7. The floor on dt keeps a zero frame time from dividing by zero.
    rotateVelocity = ClampLength(rotateVelocity * 0.5f + (v * 0.5f) / dt, rotateSpeed * 10);
    dragged = true;
}

}  // namespace Gameplay::District
