/*
 * Turns pointer events and the interactable flag into one state and writes that state's colour
 * into the target graphic's tint. The handlers only flip a flag and call ApplyState, which works
 * the state out afresh.
 */
#include "engine/ui/selectable.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(Owner()); }

// Disabled outranks the pointer flags. A press counts only while the pointer is inside: dragged
// off, a held widget shows Normal, and dragged back it shows Pressed again.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->tint = colors.normal; break;
        case State::Highlighted: g->tint = colors.highlighted; break;
        case State::Pressed: g->tint = colors.pressed; break;
        case State::Disabled: g->tint = colors.disabled; break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Without this, a press held at this moment would still show as Pressed after the next enable.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = colors.normal;
}

}  // namespace engine::ui
