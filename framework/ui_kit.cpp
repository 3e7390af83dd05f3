#include "framework/ui_kit.h"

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
    rect.SetAnchors(anchor, anchor);
    return rect;
}

engine::ui::Image* Rounded(RectTransform& rect, engine::Color color, float radius) {
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    image->color = color;
    image->SetCornerRadius(radius);
    return image;
}

engine::ui::Text* CentredText(RectTransform& rect, float fontSize, engine::Color color) {
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->color = color;
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace Common::UiKit
