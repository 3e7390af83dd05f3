#pragma once
// Snaps a vertical list to whole rows when a drag ends: the pitch is the sum of the distinct child
// heights (a row and a separator line), and a flick carries the target on by its velocity.

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {
class ScrollRect;
}

namespace UI {

class VerticalAutoSnapUiContoller : public engine::Cloneable<VerticalAutoSnapUiContoller>,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    // Heights of the content's children, approximately equal ones counted once, summed; 0 without rows.
    float GetHeightStep() const;
    void SnapRoutine(float velocity);
    bool IsSnapping() const { return static_cast<bool>(snapRoutine_); }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    engine::Routine Snap(float velocity);
    engine::RoutineHandle snapRoutine_;
};

}  // namespace UI
