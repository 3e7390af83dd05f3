#pragma once
// The building's view as the UI event system sees it: a full-screen surface behind the windows whose
// pointer presses, drags, releases and wheel turns go to the gameplay view (camera orbit, pinch, fling,
// zoom). Taps on the same surface still reach the money adder beside it.

#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "ui/gameplay_view.h"

namespace UI {

class GameplayViewSurface : public engine::Cloneable<GameplayViewSurface>,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IScrollHandler {
public:
    engine::Ref<GameplayView> view;

private:
    // A switched-off view (during the finished building's show) takes no input.
    GameplayView* Active() const {
        GameplayView* v = view.Get();
        return v && v->IsActiveAndEnabled() ? v : nullptr;
    }

public:
    void OnPointerDown(engine::ui::PointerEventData& data) override {
        if (GameplayView* v = Active()) v->OnPointerDown(data.pointerId, data.position);
    }
    void OnDrag(engine::ui::PointerEventData& data) override {
        if (GameplayView* v = Active()) v->OnDrag(data.pointerId, data.position);
    }
    void OnPointerUp(engine::ui::PointerEventData& data) override {
        if (GameplayView* v = Active()) v->OnPointerUp(data.pointerId, data.position);
    }
    void OnScroll(engine::ui::PointerEventData& data) override {
        if (GameplayView* v = Active()) v->OnScroll(data.scrollDelta);
    }
};

}  // namespace UI
