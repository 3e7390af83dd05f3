#pragma once
// The full-screen surface behind the menu that turns pointer events into camera control and taps: one
// finger orbits the building and moves the camera up and down, two fingers turn and pinch-zoom, a
// released drag flings the camera, the wheel turns and zooms, and a quick touch is a tap (OnTap, in
// screen pixels; the money adder listens to it).
//
// The view also fits the gameplay camera's viewport to its rectangle on screen (`area`, else a rectangle
// on its own object): the camera draws the building where the view is, not under an opaque panel. It
// does so when enabled and whenever the rectangle changes, and keeps the aimed point where it was on
// screen (ViewportCenter moves by the difference).
//
// The pointer handlers take screen pixels (y up) and a pointer id; the UI event system calls them.

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/gameplay_camera.h"

namespace UI {

class GameplayView : public engine::Component {
public:
    struct Gesture {
        glm::vec3 centre{0.0f};
        float radius = 0.000001f;
        float angle = 0;
    };

    // --- set with the scene
    engine::Ref<Gameplay::GameplayCamera> camera;
    float rotationSpeed = 120;  // degrees per screen width of one-finger movement
    float verticalSensitivity = 1;
    // The view's rectangle on screen; none: the rectangle of the view's own object, if it has one.
    engine::Ref<engine::ui::RectTransform> area;

    engine::Event<glm::vec2>& OnTap() { return onTap; }
    float TouchDuration() const;
    bool IsDrag() const { return isDrag; }
    // Setting true takes a camera snapshot; an equal value does nothing.
    void SetIsDrag(bool value);

    void OnPointerDown(int pointerId, const glm::vec2& screen);
    // A finger that moved beyond the event system's drag threshold.
    void OnDrag(int pointerId, const glm::vec2& screen);
    void OnPointerUp(int pointerId, const glm::vec2& screen);
    void OnScroll(const glm::vec2& delta);

    // (x / W, y / W, y / H): both axes in screen widths, plus the vertical viewport fraction.
    static glm::vec3 UnifyTouchPosition(const glm::vec2& screen, const glm::vec2& screenSize);
    Gesture GetGesture() const;
    int FingerCount() const { return static_cast<int>(fingers.size()); }
    // Sets the camera's viewport to the view's rectangle now (skipped without a camera or a rectangle).
    void FitCameraToView();

protected:
    void OnEnable() override;
    // Switched off mid-touch, the fingers are forgotten: their releases never come.
    void OnDisable() override;
    void OnFrame() override;

private:
    glm::vec2 ScreenSize() const;
    glm::vec3 Unify(const glm::vec2& screen) const { return UnifyTouchPosition(screen, ScreenSize()); }
    float ViewportYToWorldY(float viewportY) const;
    void CaptureCamera();
    void TakeGestureStart();
    glm::vec3* Finger(int pointerId);
    engine::ui::RectTransform* Area() const;
    void WatchArea();

    engine::Event<glm::vec2> onTap;
    double firstTouchTime = 0;
    float cameraVerticalPositionStart = 0, cameraRotationStart = 0, cameraSizeStart = 1;
    glm::vec3 fingersCenterStart{0.0f};
    float fingersRadiusStart = 0.000001f;
    float fingersAngleStart = 0;
    std::vector<std::pair<int, glm::vec3>> fingers;  // in the order they went down
    bool isDrag = false;
    engine::Ref<engine::ui::RectTransform> watched;  // whose OnRectChanged we listen to
};

}  // namespace UI
