/*
 * Tracks the fingers on the canvas and turns them into tap, drag and zoom events. The pointer
 * handlers keep the finger positions, while OnFrame compares the current gesture with a stored
 * reference and raises the difference. A press stays a possible tap until it moves or is held too
 * long.
 */
#include "gameplay/earth/input_canvas.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/time.h"

namespace Gameplay::District {
namespace {

// A touch held longer than this is a drag, never a tap.
constexpr double tapSeconds = 0.25;
// Keeps the radius above zero even when several fingers share one point.
constexpr float noRadius = 0.000001f;

}  // namespace

glm::vec3 InputCanvas::Unify(glm::vec2 screen) {
    // x and y are both divided by the width, so distances and angles keep their true proportions;
    // z is the height fraction for the viewport. On a 1000 by 2000 screen, (500, 1000) becomes
    // (0.5, 1, 0.5).
    const glm::vec2 size = glm::max(glm::vec2(engine::Current().GetRenderWorld().ScreenSize()), glm::vec2(1.0f));
    return {screen.x / size.x, screen.y / size.x, screen.y / size.y};
}

InputCanvas::Gesture InputCanvas::GetGesture() const {
    Gesture g;
    if (fingers.empty()) return g;
    for (const auto& [id, point] : fingers) g.center += point;
    g.center /= static_cast<float>(fingers.size());
    if (fingers.size() == 1) return g;
    float distances = 0;
    glm::vec2 v(0.0f);
    bool first = true;
    for (const auto& [id, point] : fingers) {
        const glm::vec2 offset = glm::vec2(point) - glm::vec2(g.center);
        distances += glm::length(offset);
        // Two fingers have opposite offsets from their centre, so a plain sum would cancel;
        // negating the first gives the vector from the first finger to the second.
        v += first ? -offset : offset;
        first = false;
    }
    g.radius = (noRadius + distances) / static_cast<float>(fingers.size());
    g.angle = glm::degrees(std::atan2(v.y, v.x));
    return g;
}

void InputCanvas::TakeReference() {
    const Gesture g = GetGesture();
    fingersCenterStart = g.center;
    fingersRadiusStart = g.radius;
    fingersAngleStart = g.angle;
}

float InputCanvas::WorldY(float viewportY) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->ViewportToWorldPoint({0.5f, viewportY, camera->FarClipPlane()}).y : viewportY;
}

void InputCanvas::OnPointerDown(engine::ui::PointerEventData& data) {
    fingers[data.pointerId] = Unify(data.position);
    // A finger more or less shifts the centre and radius; without a new reference that jump would
    // be sent as movement.
    TakeReference();
    if (fingers.size() == 1) firstTouchTime = engine::Time::SceneTime();
    isDrag = false;
}

void InputCanvas::OnDrag(engine::ui::PointerEventData& data) {
    fingers[data.pointerId] = Unify(data.position);
    isDrag = true;
}

void InputCanvas::OnPointerUp(engine::ui::PointerEventData& data) {
    // Raised before the finger is erased, and just for the last one left, so lifting one of two
    // fingers is no tap.
    if (fingers.size() == 1 && fingers.count(data.pointerId) && !isDrag) onTap.Raise(data.position);
    fingers.erase(data.pointerId);
    TakeReference();
}

void InputCanvas::OnScroll(engine::ui::PointerEventData& data) { onZoom.Raise(data.scrollDelta.y); }

void InputCanvas::OnFrame() {
    const glm::ivec2 size = engine::Current().GetRenderWorld().ScreenSize();
    if (size != screenSize) {
        screenSize = size;
        TakeReference();
    }
    if (fingers.empty()) return;
    if (!isDrag && engine::Time::SceneTime() - firstTouchTime <= tapSeconds) return;
    // Marks a long, still press as a drag, so its release raises no tap.
    isDrag = true;
    const Gesture g = GetGesture();
    // One finger turns by its sideways movement, several by the twist between them.
    const float dx = fingers.size() == 1 ? (g.center.x - fingersCenterStart.x) * rotationSpeed
                                         : engine::math::DeltaAngle(fingersAngleStart, g.angle);
    const float dy = WorldY(g.center.z) - WorldY(fingersCenterStart.z);
    onDrag.Raise({-dx, -dy});
    onZoom.Raise(g.radius - fingersRadiusStart);
    fingersCenterStart = g.center;
    fingersRadiusStart = g.radius;
}

}  // namespace Gameplay::District
