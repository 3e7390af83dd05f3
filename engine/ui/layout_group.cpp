/*
 * Works out how large a row or column of children wants to be and where each child goes. Wanted
 * sizes flow upward: PreferredSize asks the components of an object, and a group among them
 * answers by adding up its own children, so nested groups recurse. Placement flows downward:
 * SetLayout turns those sizes into anchors, position and size for each child and stores them
 * through SetLayoutDriven, which marks nothing dirty. Groups and fitters enlist in their
 * rectangle's controller list while enabled.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Shared by Preferred and SetLayout, so the children that are measured are exactly the ones that
// are placed.
bool InLayout(const SceneObject& child) {
    if (!child.ActiveInHierarchy() || !child.GetComponent<RectTransform>()) return false;
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return !(e && e->ignoreLayout);
}

}  // namespace

float PreferredSize(const RectTransform& rect, int axis) {
    // Starting below zero keeps a wish of 0 valid; only when no element answers with 0 or more
    // does the current size count.
    float best = -1;
    const SceneObject& o = rect.Owner();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* e = dynamic_cast<const ILayoutElement*>(c)) best = std::max(best, axis == 0 ? e->PreferredWidth() : e->PreferredHeight());
    }
    return best >= 0 ? best : rect.Size()[axis];
}

float LayoutGroup::ChildSize(const RectTransform& child, int axis, float available) const {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    if (!controlled) return child.Size()[axis];
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Expanding applies across the group only; along its own axis a controlled child gets its
    // preferred size.
    if (axis != axis_ && expand) return available;
    return PreferredSize(child, axis);
}

float LayoutGroup::Preferred(int axis) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    int count = 0;
    const SceneObject& o = Owner();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const SceneObject* child = o.Child(i);
        if (!InLayout(*child)) continue;
        const RectTransform& r = *child->GetComponent<RectTransform>();
        // Along the cross axis the group wants its widest child.
        const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
        const float size = controlled ? PreferredSize(r, axis) : r.Size()[axis];
        total = axis == axis_ ? total + size : std::max(total, size);
        ++count;
    }
    // Three children of 20 with spacing 5 need 60 + 10; an empty group must not gain a negative
    // gap.
    if (axis == axis_ && count > 1) total += spacing * static_cast<float>(count - 1);
    return total + pad;
}

void LayoutGroup::SetLayout(RectTransform& rect) {
    const glm::vec2 size = rect.Size();
    const glm::vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // The value is read as row * 3 + column, so 5 is column 2, row 1. Halved, each gives the share
    // of free space put before the block: 0, 0.5 or 1.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Preferred includes the padding, which `inner` already leaves out.
    const float main = Preferred(axis_) - (axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    // Where the block starts along the main axis, from the left (or the top).
    const float slack = std::max(0.0f, inner[axis_] - main);
    // With 200 inside and a block of 90, middle alignment starts 55 past the padding. A block that
    // is too long has no slack and overflows at the far end.
    float cursor = (axis_ == 0 ? padding.left : padding.top) + slack * (axis_ == 0 ? column : row) * 0.5f;
    SceneObject& o = Owner();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject* child = o.Child(i);
        if (!InLayout(*child)) continue;
        RectTransform& r = *child->GetComponent<RectTransform>();
        const glm::vec2 childSize{ChildSize(r, 0, inner.x), ChildSize(r, 1, inner.y)};
        // Offset from the parent's top-left corner to the child's top-left corner.
        glm::vec2 topLeft;
        if (axis_ == 1) {
            topLeft = {padding.left + (inner.x - childSize.x) * column * 0.5f, cursor};
            cursor += childSize.y + spacing;
        } else {
            topLeft = {cursor, padding.top + (inner.y - childSize.y) * row * 0.5f};
            cursor += childSize.x + spacing;
        }
        const glm::vec2 pivot = r.Pivot();
        // `topLeft` counts downward while anchored positions count upward, hence the minus. A
        // child of height 40 at 10 from the top with pivot 0.5 gets y = -(10 + 20) = -30.
        const glm::vec2 anchored{topLeft.x + childSize.x * pivot.x, -(topLeft.y + childSize.y * (1 - pivot.y))};
        // Both anchors sit on the parent's upper-left corner, so sizeDelta is the full size.
        r.SetLayoutDriven({0, 1}, {0, 1}, anchored, childSize);
    }
}

void LayoutGroup::OnEnable() {
    RectTransform& r = RectTransform::Of(Owner());
    r.controllers.push_back(this);
    r.MarkDirty();
}
void LayoutGroup::OnDisable() {
    if (auto* r = Owner().GetComponent<RectTransform>()) {
        std::erase(r->controllers, static_cast<LayoutController*>(this));
        r->MarkDirty();
    }
}

// sizeDelta is only what exceeds the anchor span: a preferred width of 300 in a parent of 400 with
// anchors 0 to 0.5 gives 300 - 200 = 100. Anchored position stays, so the rectangle grows around
// its pivot.
void ContentSizeFitter::SetLayout(RectTransform& rect) {
    const glm::vec2 parent = rect.ParentSize();
    glm::vec2 sizeDelta = rect.SizeDelta();
    if (horizontalFit == Fit::PreferredSize)
        sizeDelta.x = PreferredSize(rect, 0) - parent.x * (rect.AnchorMax().x - rect.AnchorMin().x);
    if (verticalFit == Fit::PreferredSize)
        sizeDelta.y = PreferredSize(rect, 1) - parent.y * (rect.AnchorMax().y - rect.AnchorMin().y);
    rect.SetLayoutDriven(rect.AnchorMin(), rect.AnchorMax(), rect.AnchoredPosition(), sizeDelta);
}

void ContentSizeFitter::OnEnable() {
    RectTransform& r = RectTransform::Of(Owner());
    r.controllers.push_back(this);
    r.MarkDirty();
}
void ContentSizeFitter::OnDisable() {
    if (auto* r = Owner().GetComponent<RectTransform>()) {
        std::erase(r->controllers, static_cast<LayoutController*>(this));
        r->MarkDirty();
    }
}

}  // namespace engine::ui
