/*
 * Turns anchors, offsets and pivot into an object's local position and computes its size on
 * demand. Public setters store their values and end in Changed, which moves the object at once and
 * queues the rectangle for layout. Layout controllers write through SetLayoutDriven instead, which
 * does neither, and FinishLayout later clears the dirty flag and reports a real change. Size is
 * never stored: GetRect climbs through ParentSize until it meets a root canvas or an object
 * without a parent rectangle, so a resized ancestor shows in it immediately.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Copies the five layout values only. Listeners, registered components and the dirty flag belong
// to the source object, so the copy starts with defaults for them.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_) {}

void RectTransform::Changed() {
    // The new values are already stored here; without an engine or with a destroyed owner only the
    // move and the queueing are skipped.
    if (!Engine::HasCurrent() || Owner().IsDestroyed()) return;
    ApplyLocalPosition();
    MarkDirty();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    Changed();
}

// Size and position change together to hold the upper-right corner. With pivot 0.5, raising the
// offset by 10 shrinks the size by 10 and moves the pivot by 5, so OffsetMax gains 5 and loses 5.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 shift = v - OffsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 shift = v - OffsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Changed();
}

// The other axis is untouched. For the right edge with inset 10, size 100 and pivot 0.5 the
// position is -10 - 50 = -60 from that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    // Uses the parent's size as of now: 300 in a parent of 400 with anchors 0 and 1 stores -100,
    // so a later change of the parent still stretches the rectangle.
    sizeDelta_[a] = size - ParentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    Changed();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    Changed();
}

// Looks at the direct parent only. The UI system's lookup comes first; the component search also
// finds a rectangle that is not registered there.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    if (!parent) return nullptr;
    if (RectTransform* enabled = Engine::Current().Ui().RectOf(parent)) return enabled;
    return parent->GetComponent<RectTransform>();
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

// The canvas test must come first, since a root canvas is measured against the screen even when
// its object has a parent.
glm::vec2 RectTransform::ParentSize() const {
    if (Canvas* c = canvas; c && c->IsRootCanvas()) return c->ScreenSizeInCanvasUnits();
    if (RectTransform* parent = ParentRect()) return parent->Size();
    return Engine::HasCurrent() ? Engine::Current().Ui().ScreenSize() : glm::vec2(0);
}

// With a parent 800 wide, anchors 0 to 0.5 and sizeDelta -20 the width is 380, and pivot 0.5 puts
// the left edge at -190.
Rect RectTransform::GetRect() const {
    const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

Rect RectTransform::RectInParent() const {
    const glm::vec2 parent = ParentSize();
    return Rect::FromMinMax(parent * anchorMin_ + OffsetMin(), parent * anchorMax_ + OffsetMax());
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Rect r = GetRect();
    const glm::mat4 world = Owner().WorldMatrix();
    const glm::vec2 a = r.min, b = r.Max();
    const glm::vec2 local[4] = {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(world * glm::vec4(local[i], 0, 1));
}

// Spans all four corners, so a rotated rectangle yields the upright box around it.
Rect RectTransform::ScreenRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    glm::vec2 a(c[0]), b(c[0]);
    for (const glm::vec3& p : c) a = glm::min(a, glm::vec2(p)), b = glm::max(b, glm::vec2(p));
    return Rect::FromMinMax(a, b);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    return glm::vec2(glm::inverse(Owner().WorldMatrix()) * glm::vec4(screenPoint, 0, 1));
}

void RectTransform::MarkDirty() {
    // The flag keeps a rectangle from being queued twice before the pass clears it.
    if (dirty_ || !Engine::HasCurrent()) return;
    dirty_ = true;
    Engine::Current().Ui().MarkDirty(this);
}

// The reference point is measured from the parent's pivot, which is its origin. In a parent 400
// wide with pivot 0.5, anchors at 0 give -200, and an anchored position of 50 ends at -150.
void RectTransform::ApplyLocalPosition(glm::vec2 parentSize, glm::vec2 parentPivot) {
    const glm::vec2 reference = -parentPivot * parentSize + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const glm::vec2 p = reference + anchoredPosition_;
    const glm::vec3& current = Owner().LocalPosition();
    if (current.x != p.x || current.y != p.y) Owner().SetLocalPosition({p.x, p.y, current.z});
}

void RectTransform::ApplyLocalPosition() {
    if (canvas && canvas->IsRootCanvas()) return;  // the canvas places itself
    const RectTransform* parent = ParentRect();
    ApplyLocalPosition(ParentSize(), parent ? parent->Pivot() : glm::vec2(0));
}

// The object itself does not move until ApplyLocalPosition runs.
void RectTransform::SetLayoutDriven(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
}

// Flag and remembered rectangle are updated before the event, so a listener that changes this
// rectangle can queue it again.
void RectTransform::FinishLayout(glm::vec2 parentSize) {
    dirty_ = false;
    const Rect now = Rect::FromMinMax(parentSize * anchorMin_ + OffsetMin(), parentSize * anchorMax_ + OffsetMax());
    if (now == lastInParent_) return;
    lastInParent_ = now;
    OnRectChanged.Raise();
}

void RectTransform::OnEnable() {
    Engine::Current().Ui().RectEnabled(this);
    // A rectangle that appears or goes changes its parent's layout.
    MarkDirty();
    if (RectTransform* parent = ParentRect()) parent->MarkDirty();
}

void RectTransform::OnDisable() {
    Engine::Current().Ui().RectDisabled(this);
    // Taking the rectangle away lets the parent's layout group close the gap.
    if (RectTransform* parent = ParentRect()) parent->MarkDirty();
}

}  // namespace engine::ui
