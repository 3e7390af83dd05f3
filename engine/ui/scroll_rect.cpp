/*
 * Slides a content rectangle behind a view in response to drags, the wheel and leftover momentum.
 * Drag and wheel handlers move the content at once through SetContentPosition, which holds the
 * disabled axes still. OnLateFrame then measures speed during a drag, or applies inertia and
 * spring-back after it, and reports a changed scroll position. Limits come from CalculateOffset,
 * which compares view and content in the view's local coordinates. velocity_ connects the phases:
 * dragging fills it, and the frames after release use it up.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/smooth_damp.h"

namespace engine::ui {

namespace {

// Damps a pull past the edge so that it approaches the view size but never reaches it, keeping the
// sign. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    return v ? v->GetRect() : Rect{};
}

// Goes through world space so that scale and rotation between content and view are included.
// Yields an empty rectangle when either is missing.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return {};
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    const glm::mat4 toView = glm::inverse(v->Owner().WorldMatrix());
    glm::vec2 a(std::numeric_limits<float>::max()), b(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : corners) {
        const glm::vec2 q(toView * glm::vec4(p, 1));
        a = glm::min(a, q);
        b = glm::max(b, q);
    }
    Rect bounds = Rect::FromMinMax(a, b);
    // Content smaller than the view behaves as if it filled it, around its pivot.
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size[axis] - bounds.size[axis];
        if (excess > 0) {
            // Content 100 tall in a view of 300 with pivot y 1 has an excess of 200, all added
            // below, so a short list rests at the top.
            bounds.min[axis] -= excess * c->Pivot()[axis];
            bounds.size[axis] += excess;
        }
    }
    return bounds;
}

// Returns the correction needed if the content were moved by `delta`: zero while it covers the
// view, otherwise the shift that closes the gap.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const glm::vec2 min = bounds.min + delta, max = bounds.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        // ContentBounds makes the content at least as large as the view, so a gap can open at one
        // end only.
        if (min[axis] > view.min[axis]) offset[axis] = view.min[axis] - min[axis];
        else if (max[axis] < view.Max()[axis]) offset[axis] = view.Max()[axis] - max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->AnchoredPosition().x;
    if (!vertical) position.y = c->AnchoredPosition().y;
    // An equal position is not written, because the setter would queue a layout pass.
    if (position != c->AnchoredPosition()) c->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::LocalCursor(glm::vec2 screenPoint) const {
    const RectTransform* v = View();
    return v ? v->ScreenToLocal(screenPoint) : screenPoint;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Both starting points are kept for the whole drag; OnDrag measures from them and not from the
    // previous event.
    pointerStart_ = LocalCursor(data.position);
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Measuring from the start keeps limiting from adding up: when the pointer comes back from
    // beyond the edge, the content is under it again.
    glm::vec2 position = contentStart_ + (LocalCursor(data.position) - pointerStart_);
    const glm::vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The offset has already pulled the content back to the edge; this returns a damped part
        // of the pull. Dragged 100 too far in a view of 200, it rests about 43 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size[axis]);
    }
    SetContentPosition(position);
}

// velocity_ is kept, so that OnLateFrame can carry the motion on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 delta = data.scrollDelta;
    delta.y *= -1;  // the wheel away from the player shows what is above
    // A list that scrolls one way also follows the other wheel axis when that one is stronger: (3,
    // 0) moves a vertical list by 3 times the sensitivity.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    glm::vec2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped stops at the edge here; Elastic may pass it and is drawn back by OnLateFrame.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnLateFrame() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = static_cast<float>(Time::UnscaledFrameTime());
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0)) && dt > 0) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The target is the position at which the gap closes. The speed carries over from
                // frame to frame, so a fling runs smoothly into the spring.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Slow remainders are cut to zero so that the motion ends.
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves 0.5.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const glm::vec2 measured = (c->AnchoredPosition() - previousPosition_) / dt;
        // Blends toward the newest measurement to smooth out jitter: a frame of 0.02 s counts for
        // 0.2, and from 0.1 s on the measurement replaces the old value.
        velocity_ = Capped(glm::mix(velocity_, measured, std::min(dt * 10, 1.0f)));
    }
    // Stored in every frame with content, dragging or not, so the first measurement of a drag
    // covers just one frame.
    previousPosition_ = c->AnchoredPosition();
    const glm::vec2 normalized = NormalizedPosition();
    // Comparing the result catches every cause of a change, including content that was resized.
    if (normalized != lastNormalized_) {
        lastNormalized_ = normalized;
        OnValueChanged.Raise(normalized);
    }
}

glm::vec2 ScrollRect::Capped(glm::vec2 v) const {
    const float speed = glm::length(v);
    // Zero or less means no limit. Otherwise the direction is kept: (300, 400) with a limit of 250
    // becomes (150, 200).
    if (maxVelocity <= 0 || !(speed > maxVelocity)) return v;
    return v * (maxVelocity / speed);
}

// Drops drag and momentum so that the content is at rest when enabled again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// 0 shows the left or lower end, 1 the right or upper end. A view of 100 whose lower edge lies 50
// above that of content 300 tall gives 50 / 200 = 0.25.
glm::vec2 ScrollRect::NormalizedPosition() {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    glm::vec2 n{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size[axis] - view.size[axis];
        // With next to nothing hidden the division would blow up, so the result snaps to one end.
        if (hidden <= 0.001f) n[axis] = view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
        else n[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    glm::vec2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size[axis] - view.size[axis];
        // Inverse of NormalizedPosition: with 200 hidden, 1 puts the content's lower edge 200
        // below the view's, so the upper edges meet. Values outside 0 to 1 are not limited here.
        const float wantedMin = view.min[axis] - value[axis] * hidden;
        position[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(position);
}

}  // namespace engine::ui
