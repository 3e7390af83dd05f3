#pragma once
// A view that scrolls its content by drag and wheel: the content's rectangle moves inside the viewport
// (by default the scroll view's own rectangle). Released with speed, it glides on (inertia), slowing by
// `decelerationRate` per second (the velocity is multiplied by rate^dt); dragged past an edge it
// stretches and springs back within about `elasticity` seconds (Elastic), stops at the edge (Clamped)
// or neither (Unrestricted). The glide starts at no more than `maxVelocity`, so one jerky frame at the
// end of a flick cannot throw a long list to its far end. Everything runs in unscaled time, in the late
// per-frame phase.

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float maxVelocity = 6000;  // pixels per second; 0 or less: no limit
    float scrollSensitivity = 40;  // pixels per wheel notch
    Event<glm::vec2> OnValueChanged;  // the normalised position

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = Capped(v); }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }
    // 0 … 1 per axis: (0, 0) shows the content's lower-left end, (0, 1) its top.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().x, value}); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // The viewport's and the content's rectangles in the viewport's local coordinates.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    glm::vec2 Capped(glm::vec2 v) const;
    // How far the content must move to be back inside its limits if it moved by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    glm::vec2 LocalCursor(glm::vec2 screenPoint) const;

    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0, 0};
    glm::vec2 contentStart_{0, 0};
    glm::vec2 previousPosition_{0, 0};
    glm::vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
