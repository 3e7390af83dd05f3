#pragma once
// A button: raises OnClick when tapped while interactable.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
