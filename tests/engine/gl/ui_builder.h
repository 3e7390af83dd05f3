#pragma once
// Builds UI for window tests in screenshot coordinates: pixels from the top-left corner, y down, as
// PNG rows are read; the UI itself is y up.

#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

// A root canvas of one unit per pixel over the whole screen.
inline engine::SceneObject* MakePixelCanvas(engine::Engine& e, int order = 0, const std::string& name = "Canvas") {
    engine::SceneObject* root = e.CreateObject(name);
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(order);
    root->AddComponent<engine::ui::CanvasScaler>()->scaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    return root;
}

// A child whose rectangle covers x, y (top-left, y down) to x + w, y + h of a parent `parentHeight` high,
// anchored at the parent's lower-left corner.
inline engine::SceneObject* MakeRectAt(engine::Engine& e, const std::string& name, engine::SceneObject* parent, float x,
                                       float y, float w, float h, float parentHeight) {
    engine::SceneObject* o = e.CreateObject(name, parent);
    auto& rect = engine::ui::RectTransform::Of(*o);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, parentHeight - y - h});
    return o;
}

}  // namespace testing_support
