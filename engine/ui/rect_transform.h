#pragma once
// The rectangle of a UI element, relative to its parent's rectangle (or, for a root canvas, the screen):
//
//   corner min = parent size × anchorMin + offsetMin, corner max = parent size × anchorMax + offsetMax,
//
// measured from the parent's lower-left corner (y up). anchoredPosition is the pivot's offset from the
// anchors' reference point, sizeDelta the size beyond what the anchors span; offsets are the same thing
// said per corner. The rectangle drives its object's local position: the pivot sits at the object's
// origin, so local coordinates of the rectangle run from -pivot × size to (1 - pivot) × size.
//
// Changing the rectangle sets the object's local position at once and marks the rectangle for the
// layout pass (UiSystem::UpdateLayout), which places the children of changed rectangles, runs layout
// groups and size fitters, and raises OnRectChanged where a rectangle's size or place has changed.

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class LayoutController;

enum class Edge { Left, Right, Top, Bottom };
enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    const glm::vec2& Pivot() const { return pivot_; }
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // The rectangle hangs at its pivot: a new pivot with the same anchored position moves the rectangle.
    void SetPivot(glm::vec2 v);
    // Moves one corner; the other stays where it is.
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Anchors both ends of an axis to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets the size along an axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors 0 … 1, no offsets.
    void Stretch();

    // --- where it is
    // In local coordinates (pivot at 0, 0).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // The parent rectangle's size (the screen in canvas units for a root canvas).
    glm::vec2 ParentSize() const;
    // The rectangle in the parent's rectangle, from the parent's lower-left corner.
    Rect RectInParent() const;
    // Corners in world space (canvas pixels for UI under a root canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // The screen rectangle that the world corners span.
    Rect ScreenRect() const;
    // The point of the screen in the rectangle's local coordinates (pivot at 0, 0).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return GetRect().Contains(ScreenToLocal(screenPoint)); }

    RectTransform* ParentRect() const;
    // The object's rectangle, added when it has none.
    static RectTransform& Of(SceneObject& object);
    // Marks the rectangle for the next layout pass (for changes the rectangle cannot see, such as a new
    // order of its children).
    void MarkDirty();

    // Raised by the layout pass when the rectangle's size or its place in the parent changed.
    Event<> OnRectChanged;

    // --- maintained by the UI system and the components that register here
    Graphic* graphic = nullptr;  // the enabled graphic on this object, if any
    Canvas* canvas = nullptr;    // the enabled canvas on this object, if any
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    std::vector<LayoutController*> controllers;  // enabled layout groups and fitters on this object
    bool IsDirty() const { return dirty_; }
    // Sets the local position from a parent of the given size and pivot (the layout pass uses this).
    void ApplyLocalPosition(glm::vec2 parentSize, glm::vec2 parentPivot);
    void ApplyLocalPosition();
    // Called by the layout pass; raises OnRectChanged when the rectangle moved or changed size.
    void FinishLayout(glm::vec2 parentSize);
    // Sets members without marking anything (for layout groups inside the pass).
    void SetLayoutDriven(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    void ClearDirty() { dirty_ = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
    glm::vec2 pivot_{0.5f, 0.5f};
    bool dirty_ = false;
    Rect lastInParent_{{0, 0}, {-1, -1}};  // as of the last layout pass
};

}  // namespace engine::ui
