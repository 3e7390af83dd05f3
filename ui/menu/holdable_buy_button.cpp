/*
 * Hands pointer events to the press-and-hold base, then paints the button from the state that
 * results. OnLateFrame paints again, to catch changes that come without a pointer event, such as
 * the button becoming disabled.
 */
#include "ui/menu/holdable_buy_button.h"

namespace UI::Menu {

void HoldableBuyButton::OnPointerDown(engine::ui::PointerEventData& data) {
    HoldableButton::OnPointerDown(data);
    ShowState();
}

void HoldableBuyButton::OnPointerUp(engine::ui::PointerEventData&) {
    HoldableButton::OnPointerUp(false);
    ShowState();
}

void HoldableBuyButton::OnPointerEnter(engine::ui::PointerEventData& data) {
    HoldableButton::OnPointerEnter(data);
    ShowState();
}

void HoldableBuyButton::OnPointerExit(engine::ui::PointerEventData&) {
    HoldableButton::OnPointerExit();
    ShowState();
}

void HoldableBuyButton::OnEnable() {
    HoldableButton::OnEnable();
    // Forces one repaint on enabling, even if the state equals the one last shown.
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
    engine::ui::Graphic* edge = lip.Get();
    // The original colours are read once, before the first repaint: later the face may already
    // hold the disabled grey.
    if (!faceColorKept_) {
        faceColor_ = graphic->color;
        if (edge) lipColor_ = edge->color;
        faceColorKept_ = true;
    }
    const bool disabled = state == SelectionState::Disabled;
    graphic->color = disabled ? disabledColor : faceColor_;
    // The default grey gives a lip of 0.592, 0.592, 0.624.
    if (edge) edge->color = disabled ? engine::Color{disabledColor.r * 0.8f, disabledColor.g * 0.8f, disabledColor.b * 0.8f, 1} : lipColor_;
    graphic->tint = state == SelectionState::Pressed ? pressedColor : normalColor;
}

}  // namespace UI::Menu
