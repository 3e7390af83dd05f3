#include "gameplay/earth/input_controller.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_world.h"

namespace Gameplay::District {

// The threshold is kept squared so OnFrame can compare it with a dot product and needs no square
// root. On a 1080 x 1920 screen, 0.05 * 3000 / 2 gives 75 pixels, stored as 5625.
void InputController::OnFirstFrame() {
    const glm::vec2 screen(engine::Current().GetRenderWorld().ScreenSize());
    const float threshold = dragSensitive * (screen.x + screen.y) / 2;
    dragThresholdSqr = threshold * threshold;
}

void InputController::OnFrame() {
    current.clear();
    for (const engine::input::Touch& touch : engine::Current().GetInput().Touches())
        if (touch.phase != engine::input::TouchPhase::Ended) current.push_back(touch.position);

    if (current.empty()) {
        if (isUse) End();
        else TapWithinOneFrame();
        return;
    }
    if (!isUse) {
        Begin(current);
        return;
    }
    if (current.size() != lastTouches.size()) {
        FingersChanged(current);
        return;
    }
    if (current.size() == 1) {
        const glm::vec2 p = current[0];
        if (isDrag) {
            onDrag.Raise(p);
        } else {
            // Measured from where the finger went down, not from the last frame.
            const glm::vec2 moved = p - lastTouches[0];
            if (glm::dot(moved, moved) >= dragThresholdSqr) {
                isDrag = true;
                onDragStart.Raise(p);
            }
        }
        return;
    }
    const float d = glm::distance(current[0], current[1]);
    onZoom.Raise(d - lastDelta);
    lastDelta = d;
}

// A press and release that both come between two frames (a quick click on a slow frame, a tap from a
// script) never shows as a finger that is down; it is a click all the same, if it stayed near.
void InputController::TapWithinOneFrame() {
    const std::vector<engine::input::Touch>& touches = engine::Current().GetInput().Touches();
    if (touches.size() != 1 || touches[0].phase != engine::input::TouchPhase::Ended) return;
    const engine::input::Touch& touch = touches[0];
    const glm::vec2 moved = touch.position - touch.pressPosition;
    if (glm::dot(moved, moved) >= dragThresholdSqr) return;
    Begin({touch.pressPosition});
    End();
}

void InputController::Begin(const std::vector<glm::vec2>& touches) {
    isUse = true;
    isDrag = false;
    lastTouches = touches;
    // Two fingers that land in the same frame pinch from their own distance, not from nothing (which
    // would zoom by the whole distance on the next frame).
    lastDelta = lastTouches.size() >= 2 ? glm::distance(lastTouches[0], lastTouches[1]) : 0;
    onPointerDown.Raise(lastTouches[0]);
}

void InputController::FingersChanged(const std::vector<glm::vec2>& touches) {
    if (isDrag && lastTouches.size() == 1) onDragEnd.Raise(lastTouches[0]);
    isDrag = false;
    lastTouches = touches;
    if (lastTouches.size() >= 2) lastDelta = glm::distance(lastTouches[0], lastTouches[1]);
}

// Events go out before the state is cleared, so a listener still sees IsUse() as true, and
// onPointerUp comes last. A gesture that ends from several fingers raises neither a click nor a
// drag end.
void InputController::End() {
    if (!lastTouches.empty()) {
        if (lastTouches.size() == 1) {
            if (isDrag) onDragEnd.Raise(lastTouches[0]);
            else onClick.Raise(lastTouches[0]);
        }
        onPointerUp.Raise(lastTouches[0]);
    }
    isUse = false;
    isDrag = false;
    lastDelta = 0;
    lastTouches.clear();
}

}  // namespace Gameplay::District
