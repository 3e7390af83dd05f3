/*
 * Builds UI objects in code. Centered creates an object with its rectangle, and At reuses it with
 * other anchors; Rounded and CentredText then add an image or a text to a rectangle's object.
 * MakeRootCanvas prepares a root canvas through UseGameScale, which gives the scaler the same
 * aspect threshold that IsLandscape tests.
 */
#include "framework/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace Common::UiKit {

using engine::ui::RectTransform;

RectTransform& Centered(const std::string& name, engine::SceneObject* parent, glm::vec2 size, glm::vec2 shift) {
    engine::SceneObject* o = engine::Current().CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*o);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(shift);
    return rect;
}

RectTransform& At(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 shift) {
    RectTransform& rect = Centered(name, parent, size, shift);
    // Both anchors are the same point, so the rectangle keeps its size instead of stretching with
    // its parent.
    rect.SetAnchors(anchor, anchor);
    return rect;
}

engine::ui::Image* Rounded(RectTransform& rect, engine::Color color, float radius) {
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    image->color = color;
    image->SetCornerRadius(radius);
    return image;
}

void UseGameScale(engine::ui::CanvasScaler& scaler) {
    scaler.scaleMode = engine::ui::CanvasScaler::ScaleMode::Expand;
    scaler.referenceResolution = portraitMinimum;
    scaler.landscapeReferenceResolution = landscapeMinimum;
    scaler.landscapeAspect = landscapeAspect;
}

// An existing canvas or scaler is reused, so a repeated call updates the order and scaling without
// adding second components.
engine::ui::Canvas& MakeRootCanvas(engine::SceneObject& object, int order) {
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = object.AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = object.GetComponent<engine::ui::CanvasScaler>();
    UseGameScale(scaler ? *scaler : *object.AddComponent<engine::ui::CanvasScaler>());
    return *canvas;
}

// A 1280x1024 screen is wide, since 1024 * 1.2 is 1228.8; 1100x1000 is not. The height test keeps
// a 0x0 size from counting as wide.
bool IsLandscape(glm::vec2 screenSize) { return screenSize.y > 0 && screenSize.x >= screenSize.y * landscapeAspect; }

// A little over half the size still reads well; below that a text would rather be cut.
float MinFontSizeFor(float fontSize) { return std::max(10.0f, std::round(fontSize * 0.55f)); }

engine::ui::Text* CentredText(RectTransform& rect, float fontSize, engine::Color color) {
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    // A size of 32 may shrink to 18 (17.6 rounded), while 16 stops at the floor of 10.
    text->SetMinFontSize(MinFontSizeFor(fontSize));
    text->color = color;
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace Common::UiKit
