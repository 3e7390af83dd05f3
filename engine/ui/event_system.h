#pragma once
// Routes pointer input to the UI: down, up, click, enter, exit, begin drag, drag, end drag, drop and
// scroll. Each frame, in the input phase, it takes the input service's events in order, hit-tests each
// position (UiSystem::RaycastAll, topmost by canvas order and hierarchy) and calls the first handler up
// the parent chain of the topmost hit.
//
// A press becomes a drag once the pointer is `pixelDragThreshold` pixels or more from where it went down.
// A click is a release over the object that took the press, without a drag in between; when the drag
// went to another object (a list around a button), the press object is released at once.

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_system.h"

namespace engine::input {
class Input;
struct InputEvent;
}  // namespace engine::input

namespace engine::ui {

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    float pixelDragThreshold = 10;

    void Process(input::Input& input);
    // Handles one event now (Process does this for each of the frame's events).
    void Handle(const input::InputEvent& event);

    // The pointer's data, or null when the event system has not seen it (or a finger has lifted).
    const PointerEventData* Pointer(int pointerId) const;
    // The pressed pointer with the lowest id (the mouse, else the first finger down), or null.
    const PointerEventData* PrimaryPressedPointer() const;
    bool IsPointerOverUi(int pointerId) const;
    // Whether a pointer that is down now is over `object` or one of its children (a ray cast at each).
    bool IsPressedPointerOver(const SceneObject& object);
    bool IsPointerOverUi(glm::vec2 screenPoint);
    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) { return ui_.RaycastAll(screenPoint); }

    // The first object from `object` up the parent chain with an enabled component implementing H.
    template <class H>
    static SceneObject* FindHandler(SceneObject* object);
    // Calls `call` on every enabled component of `object` implementing H; false when there is none.
    template <class H, class Call>
    static bool Execute(SceneObject* object, Call&& call);
    // Execute on FindHandler(object).
    template <class H, class Call>
    static SceneObject* ExecuteHierarchy(SceneObject* object, Call&& call) {
        SceneObject* target = FindHandler<H>(object);
        if (target) Execute<H>(target, call);
        return target;
    }

private:
    PointerEventData& Data(int pointerId);
    SceneObject* TopHit(glm::vec2 position);
    void Down(PointerEventData& data, glm::vec2 position, int button);
    void Move(PointerEventData& data, glm::vec2 position);
    void Up(PointerEventData& data, glm::vec2 position);
    void Scroll(PointerEventData& data, glm::vec2 position, glm::vec2 delta);
    // Exit for the objects left, enter for the objects entered, between the old and the new hit.
    void EnterExit(PointerEventData& data, SceneObject* hit);
    void Forget(int pointerId);

    UiSystem& ui_;
    std::vector<PointerEventData> pointers_;
    std::vector<RaycastResult> hits_;
    std::vector<Ref<SceneObject>> chain_;
};

template <class H>
SceneObject* EventSystem::FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
        }
    }
    return nullptr;
}

template <class H, class Call>
bool EventSystem::Execute(SceneObject* object, Call&& call) {
    if (!object) return false;
    bool any = false;
    // Index loop and a check per component: a handler may add components or destroy things.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            any = true;
            call(*h);
        }
    }
    return any;
}

}  // namespace engine::ui
