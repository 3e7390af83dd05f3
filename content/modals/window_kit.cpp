#include "content/modals/window_kit.h"

#include "engine/engine.h"
#include "engine/render/screen_blur.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/localize_text.h"
#include "ui/widgets/boost_icons.h"

namespace content::windows {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

SceneObject* MakeWindowRoot(SceneObject& root, float dim) {
    Common::UiKit::MakeRootCanvas(root, 0);
    SceneObject* shade = engine::Current().CreateObject("Dim", &root);
    RectTransform::Of(*shade).Stretch();
    shade->AddComponent<engine::ui::Image>()->color = Color::Rgb(14, 18, 36, dim);
    shade->AddComponent<engine::ScreenBlur>();  // the scene behind the window softly blurred
    return &root;
}

// Beyond the panel: its shadow, the ribbon over its top edge and the close button over its corner, and
// a margin to the screen's edges.
const glm::vec2 panelSurround{56, 110};

SceneObject* Panel(SceneObject* parent, glm::vec2 size, glm::vec2 shift) {
    // The window's canvas keeps room for all of it: on a screen too low or too narrow the whole window
    // shrinks rather than reach past an edge.
    if (auto* scaler = parent->GetComponent<engine::ui::CanvasScaler>())
        scaler->minimumSize = glm::max(scaler->minimumSize, size + 2.0f * glm::abs(shift) + panelSurround);
    Rounded(Centered("Shadow", parent, size + glm::vec2(8, 8), shift + glm::vec2(0, -8)), Color::Rgb(0, 0, 0, 0.28f), 34);
    RectTransform& panel = Centered("Panel", parent, size, shift);
    Rounded(panel, Palette::Cream(), 30);
    return &panel.Owner();
}

engine::ui::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 shift, float fontSize,
                        Color color, const std::string& textKey) {
    RectTransform& rect = Centered(name, parent, size, shift);
    auto* text = Common::UiKit::CentredText(rect, fontSize, color);
    if (!textKey.empty()) {
        auto* localized = rect.Owner().AddComponent<Movrelle::LocalizeText>();
        localized->Text = text;
        localized->Id = textKey;
        localized->letters = Movrelle::LocalizeText::CaseType::Capitalize;
    }
    return text;
}

engine::ui::Text* TitleBand(SceneObject* panel, float panelHeight, const std::string& textKey) {
    const glm::vec2 shift{0, panelHeight / 2 - 6};
    Rounded(Centered("RibbonShadow", panel, {392, 70}, shift + glm::vec2(0, -5)), Color::Rgb(196, 88, 44), 35);
    RectTransform& band = Centered("TitleBand", panel, {392, 70}, shift);
    Rounded(band, Palette::Ribbon(), 35);
    // One line on the ribbon: a long title shrinks rather than wrap past the ribbon's edges.
    engine::ui::Text* title = Label(&band.Owner(), "Title", {364, 60}, {0, 0}, 30, Color::Rgb(255, 255, 255), textKey);
    title->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    return title;
}

engine::ui::Image* IconOnGlow(SceneObject* parent, glm::vec2 shift, float size, const std::string& iconName) {
    // The radius is half the disc's side, which makes a full circle: an icon of 130 gets a disc of
    // 195 with radius 97.5.
    Rounded(Centered("Glow", parent, {size * 1.5f, size * 1.5f}, shift), Palette::Glow(), size * 0.75f);
    RectTransform& icon = Centered("Icon", parent, {size, size}, shift);
    auto* image = icon.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*image, iconName);
    image->raycastTarget = false;
    return image;
}

WindowButton BigButton(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 shift, Color color,
                       const std::string& iconName, const std::string& labelKey) {
    WindowButton made;
    const float radius = size.y / 2;
    RectTransform& rect = Centered(name, parent, size, shift);
    // A darker lip under the face makes the button read as pressable.
    Rounded(Centered("Lip", &rect.Owner(), size, {0, -5}), Color{color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, 1}, radius);
    RectTransform& face = Centered("Face", &rect.Owner(), size);
    engine::ui::Image* faceImage = Rounded(face, color, radius);
    made.button = rect.Owner().AddComponent<engine::ui::Button>();
    made.button->targetGraphic = faceImage;
    const bool withIcon = !iconName.empty();
    if (withIcon) {
        RectTransform& icon = Centered("Icon", &face.Owner(), {size.y * 0.62f, size.y * 0.62f}, {-size.x / 2 + radius + 4, 0});
        made.icon = icon.Owner().AddComponent<engine::ui::Image>();
        Common::UI::BoostIcons::Apply(*made.icon, iconName);
        made.icon->raycastTarget = false;
    }
    // The label has the face beside the icon (or all of it), on one line: a long one shrinks, never
    // running under the icon.
    const float left = withIcon ? size.y * 0.81f + 10 : 18, right = 18;
    made.label = Label(&face.Owner(), "Label", {size.x - left - right, size.y}, {(left - right) / 2, 2}, size.y * 0.36f,
                       Color::Rgb(255, 255, 255), labelKey);
    made.label->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    return made;
}

engine::ui::Button* CloseButton(SceneObject* panel, glm::vec2 panelSize) {
    // The centre is 18 units in from the panel's top right corner, so the 54-unit circle sticks
    // out 9 past both edges.
    RectTransform& rect = Centered("Close", panel, {54, 54}, {panelSize.x / 2 - 18, panelSize.y / 2 - 18});
    Rounded(Centered("Lip", &rect.Owner(), {54, 54}, {0, -4}), Color::Rgb(170, 60, 60), 27);
    engine::ui::Image* face = Rounded(Centered("Face", &rect.Owner(), {54, 54}), Color::Rgb(236, 92, 86), 27);
    Label(&face->Owner(), "Cross", {54, 54}, {0, 2}, 34, Color::Rgb(255, 255, 255))->SetText("\xC3\x97");
    auto* button = rect.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    return button;
}

}  // namespace content::windows
