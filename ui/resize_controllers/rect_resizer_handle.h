#pragma once
// A drag handle of the panel resizer: reports the start, every move and the end of a drag in screen
// positions, with the axes it does not follow held at where the drag started.

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace UI::ResizeControllers {

class RectResizerHandle : public engine::Cloneable<RectResizerHandle>,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IPointerUpHandler {
public:
    enum Axis { None = 0, Horizontal = 1, Vertical = 2 };  // bit flags: 3 is both

    engine::Event<glm::vec2> OnDragStart;
    engine::Event<glm::vec2, glm::vec2> OnDragMove;  // position, delta
    engine::Event<glm::vec2> OnDragFinish;
    int type = Horizontal | Vertical;
    glm::vec2 dragPositionInitial{0, 0};

    // Holds the axes not in `type`: the position at the remembered one, the delta at 0.
    void AlignPosition(glm::vec2& position, glm::vec2& delta) const;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
};

}  // namespace UI::ResizeControllers
