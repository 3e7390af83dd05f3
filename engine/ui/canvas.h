#pragma once
// A canvas: the root of a tree of UI rectangles that is drawn and hit-tested together. A root canvas
// (no canvas above it) covers the screen: its rectangle is the screen divided by its scale factor (see
// CanvasScaler), centred, scaled back up, so every UI world position below it is in screen pixels.
//
// Canvases draw in the order of their sorting order (ties: the order they were enabled); later ones
// are on top and get taps first. A nested canvas draws with its parent unless it overrides the sorting.

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Cloneable<Canvas> {
public:
    int SortingOrder() const;
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    bool IsRootCanvas() const;
    // The root canvas above (itself when it is one).
    Canvas* RootCanvas() const;
    // Draws as a tree of its own: a root canvas, or a nested one that overrides the sorting.
    bool IsDrawRoot() const { return IsRootCanvas() || overrideSorting_; }
    // Canvas units per screen pixel, from the CanvasScaler on the root canvas (1 without one).
    float ScaleFactor() const;
    glm::vec2 ScreenSizeInCanvasUnits() const;
    RectTransform* GetRectTransform() const;
    uint64_t EnableOrder() const { return enableOrder_; }

    // Places a root canvas over the screen (the layout pass calls this).
    void FitScreen(glm::vec2 screenSize);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    uint64_t enableOrder_ = 0;
    float scaleFactor_ = 0;  // a root canvas's, from its last FitScreen
};

}  // namespace engine::ui
