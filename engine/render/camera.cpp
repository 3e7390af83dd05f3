/*
 * Turns the owner's pose and the lens settings into matrices, and carries points between world,
 * viewport and screen in both directions. The conversions meet at the viewport: PixelRect ties it
 * to screen pixels, HalfExtents ties it to camera space, and rays are built from the same
 * conversions. Enabling puts the camera into the render world's list, which Main searches, and
 * disabling takes it out. No result is cached, so each follows the current pose, screen size and
 * settings.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"

namespace engine {

// worldIndex_ is left out, so a copy starts at -1 and not with the source's index. A field added
// to the class must be added here too, or copies get its default.
Camera::Camera(const Camera& other)
    : Cloneable(other), main_(other.main_), projection_(other.projection_), fieldOfView_(other.fieldOfView_),
      orthographicSize_(other.orthographicSize_), near_(other.near_), far_(other.far_), viewport_(other.viewport_),
      clear_(other.clear_), background_(other.background_), depth_(other.depth_), cullingMask_(other.cullingMask_),
      screenCopy_(other.screenCopy_) {}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    const RenderWorld& world = Engine::Current().GetRenderWorld();
    for (size_t i = 0; i < world.CameraCount(); ++i)
        if (world.CameraAt(i)->main_) return world.CameraAt(i);
    return world.CameraAt(0);
}

void Camera::OnEnable() { Engine::Current().GetRenderWorld().Add(this); }
void Camera::OnDisable() { Engine::Current().GetRenderWorld().Remove(this); }

void Camera::SetFieldOfView(float degrees) {
    // NaN and infinity leave the old angle in place; clamp alone would let NaN through. The limits
    // keep the tangent in HalfExtents finite and above zero, since it is divided by later.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

glm::vec4 Camera::PixelRect() const {
    const glm::vec2 screen = Engine::HasCurrent() ? glm::vec2(Engine::Current().GetScreen().Size()) : glm::vec2(Screen::defaultSize);
    // The corners are clamped, not the size, so a rectangle partly off screen is cut: x -0.25 with
    // width 0.5 spans 0 to 0.25, which is 200 pixels of an 800 pixel screen.
    const glm::vec2 lo = glm::clamp(glm::vec2(viewport_.x, viewport_.y), glm::vec2(0), glm::vec2(1));
    const glm::vec2 hi = glm::clamp(glm::vec2(viewport_.x + viewport_.z, viewport_.y + viewport_.w), glm::vec2(0), glm::vec2(1));
    return {lo * screen, glm::max(hi - lo, glm::vec2(0)) * screen};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::vec2 Camera::HalfExtents() const {
    const float aspect = Aspect();
    if (Orthographic()) return {orthographicSize_ * aspect, orthographicSize_};
    const float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {t * aspect, t};
}

glm::mat4 Camera::ViewMatrix() const {
    const SceneObject& o = Owner();
    // Built from position and rotation alone, so the owner's scale never stretches the view.
    return glm::inverse(glm::translate(glm::mat4(1), o.WorldPosition()) * glm::mat4_cast(o.WorldRotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (Orthographic()) {
        const glm::vec2 h = HalfExtents();
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 c = glm::inverse(Owner().WorldRotation()) * (world - Owner().WorldPosition());
    const glm::vec2 h = HalfExtents();
    glm::vec2 ndc;
    if (Orthographic()) {
        ndc = glm::vec2(c) / h;
    } else {
        // A point in the camera's plane has no position on screen; keep it finite and on its side.
        const float z = std::abs(c.z) < 1e-6f ? (c.z < 0 ? -1e-6f : 1e-6f) : c.z;
        // h * z is half the view's size at that depth. With a 90 degree view, aspect 1 and c = (2,
        // 0, 4), ndc.x is 0.5 and the viewport x 0.75. Behind the camera z is negative and both
        // axes flip, so callers must check the returned z.
        ndc = glm::vec2(c) / (h * z);
    }
    return {ndc * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const glm::vec2 ndc = glm::vec2(v) * 2.0f - 1.0f;
    const glm::vec2 h = HalfExtents();
    const glm::vec2 xy = Orthographic() ? ndc * h : ndc * h * v.z;
    return Owner().WorldPosition() + Owner().WorldRotation() * glm::vec3(xy, v.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 r = PixelRect();
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport, near_});
    if (Orthographic()) return Ray(origin, Owner().Forward());
    // Taking the point at distance 1 keeps the direction independent of near_, so it holds even
    // for a near plane of 0.
    return Ray(origin, ViewportToWorldPoint({viewport, 1.0f}) - Owner().WorldPosition());
}

}  // namespace engine
