#pragma once
// Interfaces of the layout pass. A component that implements LayoutController is asked, when its
// rectangle is laid out, to size itself or place its children (before the children are laid out). A
// component that implements LayoutElement tells layout groups and fitters how big it wants to be.

namespace engine::ui {

class RectTransform;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(RectTransform& rect) = 0;
    // Controllers that size their own rectangle run before those that place children.
    virtual bool SizesItself() const { return false; }
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Negative: no preference (the rectangle's current size is used).
    virtual float PreferredWidth() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
};

// The preferred size of a rectangle along an axis: the largest any ILayoutElement on its object asks
// for, else its current size.
float PreferredSize(const RectTransform& rect, int axis);

}  // namespace engine::ui
