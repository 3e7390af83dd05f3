#pragma once
// A preset toggle of the panel resizer: raises OnClicked when released without a drag.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace UI::ResizeControllers {

class RectResizerToggle : public engine::Cloneable<RectResizerToggle>,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
public:
    engine::Event<> OnClicked;

    void OnPointerDown(engine::ui::PointerEventData&) override {}  // takes the press, so the release comes here
    void OnPointerUp(engine::ui::PointerEventData& data) override {
        if (!data.dragging) OnClicked.Raise();
    }
};

}  // namespace UI::ResizeControllers
