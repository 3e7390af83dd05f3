#pragma once
// What the event system knows about one pointer (the mouse is 0, fingers 1, 2, ...), handed to every
// handler it calls for that pointer. Positions are screen pixels, y up.

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/scene_object.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};          // movement of this event
    glm::vec2 pressPosition{0, 0};  // where it went down
    glm::vec2 scrollDelta{0, 0};
    bool pressed = false;  // down now
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;  // a handler took this event (reset for every event)
    Ref<SceneObject> pointerEnter;     // the object under the pointer (deepest hit)
    Ref<SceneObject> pointerPress;     // the object that took the press
    Ref<SceneObject> rawPointerPress;  // the object hit by the press
    Ref<SceneObject> pointerDrag;      // the object that takes the drag

    void Use() { used = true; }
    // Touches carry button 0 and the mouse the button it pressed (1 left, 2 middle, 3 right): a finger
    // or the left button works widgets, the others do not.
    bool IsPrimaryButton() const { return button == 0 || button == 1; }
    bool IsPointerMoving() const { return delta != glm::vec2(0, 0); }
};

}  // namespace engine::ui
