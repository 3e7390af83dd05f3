#include "ui/menu/holdable_buy_button.h"

namespace UI::Menu {

void HoldableBuyButton::OnPointerDown(engine::ui::PointerEventData& data) {
    if (data.button != 0) return;
    if (HoldableButton::OnPointerDown()) data.Use();
    ShowState();
}

void HoldableBuyButton::OnPointerUp(engine::ui::PointerEventData&) {
    HoldableButton::OnPointerUp(false);
    ShowState();
}

void HoldableBuyButton::OnPointerEnter(engine::ui::PointerEventData& data) {
    // A finger that slides back onto the button while still down presses it again.
    HoldableButton::OnPointerEnter(data.pressed);
    ShowState();
}

void HoldableBuyButton::OnPointerExit(engine::ui::PointerEventData&) {
    HoldableButton::OnPointerExit();
    ShowState();
}

void HoldableBuyButton::OnEnable() {
    HoldableButton::OnEnable();
    shownOnce_ = false;
    ShowState();
}

void HoldableBuyButton::OnLateFrame() { ShowState(); }

void HoldableBuyButton::ShowState() {
    const SelectionState state = Interactable() ? State() : SelectionState::Disabled;
    if (shownOnce_ && state == shown_) return;
    shownOnce_ = true;
    shown_ = state;
    engine::ui::Graphic* graphic = face.Get();
    if (!graphic) return;
    switch (state) {
        case SelectionState::Normal: graphic->tint = normalColor; break;
        case SelectionState::Pressed: graphic->tint = pressedColor; break;
        case SelectionState::Disabled: graphic->tint = disabledColor; break;
    }
}

}  // namespace UI::Menu
