#include "ui/holdable_button.h"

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
    if (value == state) return;
    state = value;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(TriggerName(value));
    OnHold.Raise(value == SelectionState::Pressed);
}

void HoldableButton::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    // A held button stays held until it is released.
    if (value && state == SelectionState::Disabled) SetState(SelectionState::Normal);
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
    if (!dragging) SetStateUp();
}

void HoldableButton::OnPointerEnter(bool dragging) {
    if (dragging) SetStateDown();
}

}  // namespace Common::UI
