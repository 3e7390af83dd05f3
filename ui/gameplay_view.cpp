/*
 * Turns touches and scrolling into turning, lifting and zooming the gameplay camera, and fits that
 * camera's viewport to a UI rectangle. Pointer events only store finger positions; OnFrame
 * compares the current gesture with the start values and sets the camera from them, while the last
 * finger's release gives a tap or leaves the camera spinning. Whenever the set of fingers or the
 * viewport changes, the start values must be taken again, or the camera would jump. While the
 * camera frames the building, a gesture may only turn it until it is strong enough to end the
 * framing.
 */
#include "ui/gameplay_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/render/render_world.h"
#include "engine/time.h"

namespace UI {

// x and y are both divided by the width, so distances and angles between fingers are not
// distorted; z is the height as a fraction of the screen. On a 1000 × 2000 screen the point (500,
// 1000) becomes (0.5, 1, 0.5).
glm::vec3 GameplayView::UnifyTouchPosition(const glm::vec2& screen, const glm::vec2& size) {
    const glm::vec2 s = glm::max(size, glm::vec2(1.0f));
    return {screen.x / s.x, screen.y / s.x, screen.y / s.y};
}

void GameplayView::OnEnable() {
    WatchArea();
    TakeGestureStart();
}

void GameplayView::OnDisable() {
    // The rectangle stays watched: switched off as input (during the finished building's show) the view
    // still keeps the camera on the screen above the panel.
    fingers.clear();
    isDrag = false;
}

// Listens to the rectangle's changes (again, when the scene set another one) and fits to it at once.
void GameplayView::WatchArea() {
    // The old rectangle's listener goes before the new one is added, so a replaced rectangle can
    // no longer refit the camera.
    if (engine::ui::RectTransform* framing = framingArea.Get(); framing != watchedFraming.Get()) {
        if (engine::ui::RectTransform* old = watchedFraming.Get()) old->OnRectChanged.RemoveTagged(this);
        watchedFraming = framing;
        if (framing) framing->OnRectChanged.Add(this, [this] { FitCameraToView(); });
        FitCameraToView();
    }
    engine::ui::RectTransform* rect = Area();
    if (rect == watched.Get()) return;
    if (engine::ui::RectTransform* old = watched.Get()) old->OnRectChanged.RemoveTagged(this);
    watched = rect;
    if (rect) rect->OnRectChanged.Add(this, [this] { FitCameraToView(); });
    FitCameraToView();
}

engine::ui::RectTransform* GameplayView::Area() const {
    if (engine::ui::RectTransform* rect = area.Get()) return rect;
    return Owner().GetComponent<engine::ui::RectTransform>();
}

void GameplayView::FitCameraToView() {
    Gameplay::GameplayCamera* rig = camera.Get();
    engine::Camera* cam = rig ? rig->Camera() : nullptr;
    const engine::ui::RectTransform* rect = Area();
    if (!cam || !rect) return;
    const engine::ui::Rect screen = rect->ScreenRect();
    if (screen.size.x < 1 || screen.size.y < 1) return;  // not laid out yet
    const glm::vec2 size = ScreenSize();
    const glm::vec4 viewport(screen.min / size, screen.size / size);
    // Read before the new viewport is set, because the shift of the centre is worked out from
    // both.
    const glm::vec4 old = cam->ViewportRect();
    const glm::vec2 oldCentre = glm::vec2(old.x, old.y) + glm::vec2(old.z, old.w) * 0.5f;
    const glm::vec2 newCentre = glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
    cam->SetViewportRect(viewport);
    rig->SetFramingRect(FramingViewportRect(screen));
    // A framing camera places the building itself; otherwise what it aimed at stays where it was.
    if (!rig->IsFraming()) rig->SetViewportCenter(rig->ViewportCenter() + (oldCentre - newCentre));
    // The camera may just have moved, so a gesture under way goes on from here instead of from
    // values taken before the fit.
    TakeGestureStart();
}

// Changes under half a pixel are dropped, since each refit also restarts the gesture in progress.
void GameplayView::SetFrameTopRoom(float pixels) {
    pixels = std::max(pixels, 0.0f);
    if (std::abs(pixels - frameTopRoom) < 0.5f) return;
    frameTopRoom = pixels;
    FitCameraToView();
}

// Works in screen pixels: `scale` converts the padding from the rectangle's own units, so a
// rectangle 400 units high drawn over 800 pixels doubles it, while frameTopRoom is in pixels
// already. The upper corner is held at or above the lower one, so the size is never negative.
engine::ui::Rect GameplayView::FreeScreenRect() const {
    const engine::ui::RectTransform* view = Area();
    if (!view) return {};
    const engine::ui::RectTransform* rect = framingArea.Get() ? framingArea.Get() : view;
    const engine::ui::Rect screen = rect->ScreenRect().Intersect(view->ScreenRect());
    const engine::ui::Rect local = rect->GetRect();
    const float scale = local.size.y > 0 ? rect->ScreenRect().size.y / local.size.y : 1.0f;
    const float pad = framePadding * scale;
    float top = screen.Max().y - frameTopRoom;
    if (const engine::ui::RectTransform* bar = topBar.Get(); bar && bar->Owner().ActiveInHierarchy())
        top = std::min(top, bar->ScreenRect().min.y);
    // Where the bar leaves next to nothing (a low window with the panel up), the building takes the
    // whole area above the panel, under the bar as it may be.
    if (top - screen.min.y - 2 * pad < minFreeHeight * scale) top = screen.Max().y;
    const glm::vec2 lo = screen.min + glm::vec2(pad);
    const glm::vec2 hi = glm::max(glm::vec2(screen.Max().x - pad, top - pad), lo);
    return {lo, hi - lo};
}

// The result is in fractions of the camera's viewport, not of the screen: with a viewport from y =
// 400, 1600 high, a free area starting at 600 gives 0.125. It is all zeros when less than a pixel
// is free.
glm::vec4 GameplayView::FramingViewportRect(const engine::ui::Rect& viewport) const {
    const engine::ui::Rect free = FreeScreenRect();
    if (free.size.x < 1 || free.size.y < 1) return glm::vec4(0.0f);
    return {(free.min - viewport.min) / viewport.size, free.size / viewport.size};
}

glm::vec2 GameplayView::ScreenSize() const { return glm::vec2(engine::Current().GetRenderWorld().ScreenSize()); }

float GameplayView::TouchDuration() const { return static_cast<float>(engine::Time::SceneTime() - firstTouchTime); }

void GameplayView::SetIsDrag(bool value) {
    if (value == isDrag) return;
    isDrag = value;
    // The camera may have moved between the press and the drag, so its start is taken again; the
    // fingers' start stays that of the press.
    if (value) CaptureCamera();
}

// The pointer leads into the vector, so it must not be used after a finger is added or erased.
glm::vec3* GameplayView::Finger(int pointerId) {
    for (auto& [id, position] : fingers)
        if (id == pointerId) return &position;
    return nullptr;
}

// The radius is the fingers' mean distance from their centre, and the angle is the direction from
// the first finger through that centre. Fingers at (0.2, 0.5) and (0.6, 0.5) give centre (0.4,
// 0.5), radius 0.2 and angle 0°. A single finger leaves radius and angle at their defaults.
GameplayView::Gesture GameplayView::GetGesture() const {
    Gesture g;
    if (fingers.empty()) return g;
    for (const auto& f : fingers) g.centre += f.second;
    g.centre /= static_cast<float>(fingers.size());
    if (fingers.size() == 1) return g;
    float radius = 0;
    glm::vec2 sum(0.0f);
    for (size_t i = 0; i < fingers.size(); ++i) {
        const glm::vec2 offset = glm::vec2(fingers[i].second) - glm::vec2(g.centre);
        radius += glm::length(offset);
        sum += i == 0 ? -offset : offset;
    }
    g.radius = radius / static_cast<float>(fingers.size());
    g.angle = std::atan2(sum.y, sum.x) * 57.29578f;
    return g;
}

float GameplayView::ViewportYToWorldY(float viewportY) const {
    const Gameplay::GameplayCamera* rig = camera.Get();
    const engine::Camera* cam = rig ? rig->Camera() : nullptr;
    return cam ? cam->ViewportToWorldPoint({0.5f, viewportY, cam->FarClipPlane()}).y : viewportY;
}

void GameplayView::CaptureCamera() {
    if (const Gameplay::GameplayCamera* rig = camera.Get()) {
        cameraVerticalPositionStart = rig->VerticalPosition();
        cameraRotationStart = rig->Rotation();
        cameraSizeStart = rig->Size();
    }
}

// A second finger at height 0.6 beside one at 0.2 moves the centre to 0.4 at once; restarting here
// keeps that from counting as movement.
void GameplayView::TakeGestureStart() {
    const Gesture g = GetGesture();
    fingersCenterStart = g.centre;
    fingersRadiusStart = g.radius;
    fingersAngleStart = g.angle;
    CaptureCamera();
}

void GameplayView::OnPointerDown(int pointerId, const glm::vec2& screen) {
    if (glm::vec3* f = Finger(pointerId)) *f = Unify(screen);
    else fingers.emplace_back(pointerId, Unify(screen));
    TakeGestureStart();
    // Only a first finger starts the clock, so a further one joining a long touch becomes a drag
    // on the next frame.
    if (fingers.size() == 1) firstTouchTime = engine::Time::SceneTime();
    isDrag = false;
}

void GameplayView::OnDrag(int pointerId, const glm::vec2& screen) {
    glm::vec3* f = Finger(pointerId);
    // A finger forgotten by OnDisable is ignored until it is pressed again.
    if (!f) return;
    *f = Unify(screen);
    SetIsDrag(true);
}

void GameplayView::OnFrame() {
    WatchArea();
    if (fingers.empty()) return;
    // A finger held still for a quarter second is a drag, never a tap.
    if (!isDrag && TouchDuration() > 0.25f) SetIsDrag(true);
    Gameplay::GameplayCamera* rig = camera.Get();
    if (!isDrag || !rig) return;
    const Gesture g = GetGesture();
    const float offset = fingers.size() > 1 ? engine::math::DeltaAngle(fingersAngleStart, g.angle)
                                            : (g.centre.x - fingersCenterStart.x) * rotationSpeed;
    // Speed left from an earlier throw would otherwise add to what the fingers do.
    rig->SetVerticalSpeed(0);
    rig->SetRotationSpeed(0);
    rig->SetRotation(cameraRotationStart + offset);
    // While the camera frames the building, a turn leaves its height and zoom to the framing.
    if (rig->IsFraming() && !TakeCameraFromFraming(g)) return;
    // Everything is set from the gesture's start, not added frame by frame, so repeating it
    // without movement changes nothing. Doubling the radius halves the size.
    rig->SetSize(cameraSizeStart / (g.radius / fingersRadiusStart));
    rig->SetVerticalPosition(cameraVerticalPositionStart -
                             (ViewportYToWorldY(g.centre.z) - ViewportYToWorldY(fingersCenterStart.z)) * verticalSensitivity);
}

bool GameplayView::TakeCameraFromFraming(const Gesture& g) {
    const bool lifted = std::abs(g.centre.z - fingersCenterStart.z) > framingBreakaway;
    const bool pinched = fingers.size() > 1 && std::abs(g.radius / fingersRadiusStart - 1) > framingBreakaway;
    if (!lifted && !pinched) return false;
    Gameplay::GameplayCamera* rig = camera.Get();
    rig->SetFraming(false);
    // The whole gesture counts, from where the framing had the camera when the fingers went down.
    cameraVerticalPositionStart = rig->VerticalPosition();
    // The rotation's start is left alone: OnFrame has already applied this gesture's turn, and
    // taking it again would count the turn twice.
    cameraSizeStart = rig->Size();
    return true;
}

void GameplayView::OnPointerUp(int pointerId, const glm::vec2& screen) {
    glm::vec3* last = Finger(pointerId);
    // Only the last finger's release can tap or throw; lifting one of several just restarts the
    // gesture for the rest.
    if (fingers.size() == 1 && last) {
        const glm::vec3 u = Unify(screen);
        const glm::vec3 d = u - *last;
        if (isDrag) {
            if (Gameplay::GameplayCamera* rig = camera.Get()) {
                // The throw's speed is the last step divided by the frame time, which is kept
                // above zero for the division.
                const float frame = std::max(static_cast<float>(engine::Time::SmoothedFrameTime()), 1e-4f);
                rig->SetRotationSpeed(d.x * rotationSpeed / frame);
                if (!rig->IsFraming())
                    rig->SetVerticalSpeed(-((ViewportYToWorldY(u.z) - ViewportYToWorldY(last->z)) * verticalSensitivity) / frame);
            }
        } else {
            onTap.Raise(screen);
        }
    }
    // Erasing comes before the restart, so that the new centre leaves out the lifted finger.
    std::erase_if(fingers, [&](const auto& f) { return f.first == pointerId; });
    TakeGestureStart();
}

void GameplayView::OnScroll(const glm::vec2& delta) {
    Gameplay::GameplayCamera* rig = camera.Get();
    if (!rig) return;
    const float a = delta.x * rotationSpeed / 90.0f;
    const float frame = std::max(static_cast<float>(engine::Time::SmoothedFrameTime()), 1e-4f);
    rig->SetRotation(rig->Rotation() + a);
    rig->SetRotationSpeed(a * 0.381966f / frame);
    // A purely sideways scroll turns the camera but leaves its framing on.
    if (delta.y == 0) return;
    rig->SetFraming(false);  // the player's own zoom
    // Each step scales the present size: a delta of 1 leaves 75 % of it, and −1 makes it 125 %.
    rig->SetSize(rig->Size() * (1 - 0.25f * delta.y));
}

}  // namespace UI
