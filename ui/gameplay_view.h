#pragma once
// The full-screen surface behind the menu that turns pointer events into camera control and taps: one
// finger orbits the building and moves the camera up and down, two fingers turn and pinch-zoom, a
// released drag flings the camera, the wheel turns and zooms, and a quick touch is a tap (OnTap, in
// screen pixels; the money adder listens to it).
//
// The view also fits the gameplay camera's viewport to its rectangle on screen (`area`, else a rectangle
// on its own object): the camera draws the building where the view is, not under an opaque panel. It
// does so when enabled and whenever the rectangle changes. Within that rectangle (or the framing area
// inside it, beside a panel that covers part of the view), the part below the top bar and the marker's
// room and inside a small padding is where the camera frames the building
// (FreeScreenRect); while the camera is not framing, a new rectangle keeps the aimed point where it was
// on screen (ViewportCenter moves by the difference).
//
// Turning the camera leaves its framing on; moving it up or down, pinching or the wheel's zoom are the
// player's own view and end it (until the next purchase or a new rectangle).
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
    // The part of the view the building is framed in, where a panel covers some of it (none: the whole
    // view); the camera still draws all of the view.
    engine::Ref<engine::ui::RectTransform> framingArea;
    // A bar along the top of the screen that the framed building stays below (none: the area's top).
    engine::Ref<engine::ui::RectTransform> topBar;
    // Space kept free around the framed building, in the area's canvas units.
    float framePadding = 12;
    // The least height (canvas units) the free part may have below the top bar; less, and the bar is
    // not kept clear.
    float minFreeHeight = 48;
    // A finger that moves this fraction of the screen height up or down, or a pinch that changes the
    // fingers' spread by this fraction, takes the camera's height and zoom from the framing.
    float framingBreakaway = 0.02f;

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
    // Room kept free at the top of the area (screen pixels from its top edge), for what floats over the
    // building; a change frames again.
    void SetFrameTopRoom(float pixels);
    float FrameTopRoom() const { return frameTopRoom; }
    // The part of the screen (pixels, y up) in which the camera frames the building: the area below the
    // top bar and the top room, inside the padding. Empty without an area.
    engine::ui::Rect FreeScreenRect() const;

protected:
    void OnEnable() override;
    // Switched off mid-touch, the fingers are forgotten: their releases never come. The camera's
    // viewport still follows the rectangle.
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
    // The free rectangle in the viewport's fractions.
    glm::vec4 FramingViewportRect(const engine::ui::Rect& viewport) const;
    // Hands the height and zoom to the player once the gesture moves them far enough.
    bool TakeCameraFromFraming(const Gesture& gesture);

    engine::Event<glm::vec2> onTap;
    double firstTouchTime = 0;
    float cameraVerticalPositionStart = 0, cameraRotationStart = 0, cameraSizeStart = 1;
    glm::vec3 fingersCenterStart{0.0f};
    float fingersRadiusStart = 0.000001f;
    float fingersAngleStart = 0;
    std::vector<std::pair<int, glm::vec3>> fingers;  // in the order they went down
    bool isDrag = false;
    engine::Ref<engine::ui::RectTransform> watched;  // whose OnRectChanged we listen to
    engine::Ref<engine::ui::RectTransform> watchedFraming;
    float frameTopRoom = 0;
};

}  // namespace UI
