#include "ui/holdable_button.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace Common::UI {

std::string_view HoldableButton::TriggerName(SelectionState s) {
    switch (s) {
        case SelectionState::Normal: return "Normal";
        case SelectionState::Pressed: return "Pressed";
        case SelectionState::Disabled: return "Disabled";
    }
    return "Normal";
}

void HoldableButton::SetState(SelectionState value) {
    // PressIfUnderPointer can run at enabling and again on the first frame; without this check an
    // unchanged state would fire the trigger and OnHold twice.
    if (value == state) return;
    state = value;
    if (value != SelectionState::Pressed) heldBy_ = -1;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(TriggerName(value));
    // Changes between Normal and Disabled raise false too, so a listener can hear false with no
    // hold before it.
    OnHold.Raise(value == SelectionState::Pressed);
}

void HoldableButton::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    // A held button stays held until it is released.
    if (value && state == SelectionState::Disabled) SetState(SelectionState::Normal);
    // Pressed is skipped: on release SetStateUp reads interactable and goes straight to Disabled.
    if (!value && state == SelectionState::Normal) SetState(SelectionState::Disabled);
}

bool HoldableButton::OnPointerDown() {
    if (!interactable) {
        SetState(SelectionState::Disabled);
        return false;
    }
    SetState(SelectionState::Pressed);
    return true;
}

void HoldableButton::OnPointerUp(bool dragging) {
    // A release during a drag changes nothing here; a drop, an exit or the poll in OnFrame ends
    // the hold.
    if (!dragging) SetStateUp();
}

void HoldableButton::OnPointerEnter(bool dragging) {
    if (dragging) SetStateDown();
}

}  // namespace Common::UI

namespace Common::UI {

void HoldableButton::OnPointerDown(engine::ui::PointerEventData& data) {
    // The right or middle mouse button holds nothing.
    if (!data.IsPrimaryButton()) return;
    pressOrigin_ = data.pointerId;
    if (!OnPointerDown()) return;
    data.Use();
    heldBy_ = data.pointerId;
}

void HoldableButton::OnPointerEnter(engine::ui::PointerEventData& data) {
    // Only the finger that pressed this button presses it again when it slides back; a drag that began
    // elsewhere (turning the camera, scrolling) buys nothing by crossing it.
    if (data.pointerId != pressOrigin_) return;
    OnPointerEnter(data.dragging);
    if (state == SelectionState::Pressed) heldBy_ = data.pointerId;
}

void HoldableButton::OnFrame() {
    if (checkUnderPointer_) {
        // Once more on the first frame: the button's own pieces (its face, its label) are enabled after
        // it, so the ray cast at enabling may not have seen them yet.
        checkUnderPointer_ = false;
        if (state != SelectionState::Pressed) PressIfUnderPointer();
    }
    engine::ui::EventSystem& events = engine::Engine::Current().Ui().Events();
    if (pressOrigin_ >= 0) {
        const engine::ui::PointerEventData* origin = events.Pointer(pressOrigin_);
        if (!origin || !origin->pressed) pressOrigin_ = -1;
    }
    if (state != SelectionState::Pressed || heldBy_ < 0) return;
    const engine::ui::PointerEventData* pointer = events.Pointer(heldBy_);
    if (pointer && pointer->pressed) return;
    heldBy_ = -1;
    SetStateUp();
}

bool HoldableButton::IsUnderPressedPointer() const {
    engine::ui::EventSystem& events = engine::Engine::Current().Ui().Events();
    const engine::ui::PointerEventData* pointer = events.PrimaryPressedPointer();
    if (!pointer || !pointer->IsPrimaryButton()) return false;
    // A hit on one of its own pieces (the label, the face) counts: the press would come here.
    for (const engine::ui::RaycastResult& hit : events.RaycastAll(pointer->position))
        for (const engine::SceneObject* o = hit.object; o; o = o->Parent())
            if (o == &Owner()) return true;
    return false;
}

void HoldableButton::OnEnable() {
    checkUnderPointer_ = true;
    PressIfUnderPointer();
}

void HoldableButton::PressIfUnderPointer() {
    if (state == SelectionState::Disabled) return;
    const engine::ui::PointerEventData* pointer = engine::Engine::Current().Ui().Events().PrimaryPressedPointer();
    if (pointer && IsUnderPressedPointer()) {
        heldBy_ = pointer->pointerId;
        SetState(SelectionState::Pressed);
    } else {
        SetStateUp();
    }
}

}  // namespace Common::UI
