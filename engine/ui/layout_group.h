#pragma once
// Lays the active children out in sibling order, top to bottom (VerticalLayoutGroup) or left to right
// (HorizontalLayoutGroup), inside the padding, `spacing` apart, the block aligned by `childAlignment`.
// With childControlWidth / childControlHeight the group sets the children's sizes too: their preferred
// size, or along the cross axis the full width (height) with childForceExpand.

#include "engine/component.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutController, public ILayoutElement {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout(RectTransform& rect) override;
    float PreferredWidth() const override { return Preferred(0); }
    float PreferredHeight() const override { return Preferred(1); }

protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    float Preferred(int axis) const;
    float ChildSize(const RectTransform& child, int axis, float available) const;
    int axis_;  // 0: horizontal, 1: vertical
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable(1) {}
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() : Cloneable(0) {}
};

// Sizes its rectangle to the preferred size of its content (the layout group or text on its object).
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public LayoutController {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;

    void SetLayout(RectTransform& rect) override;
    bool SizesItself() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Tells layout groups the size this element prefers (negative: no preference), or keeps it out of them.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
    float PreferredWidth() const override { return preferredWidth; }
    float PreferredHeight() const override { return preferredHeight; }
};

}  // namespace engine::ui
