/*
 * Supplies the building blocks the menu bodies share: anchored labels and icons, inset rects, row
 * cards and a complete scrolling list. A list body is made in two steps. MakeListBody creates the
 * objects and returns pointers to them, then WireListBody hands those to the body component, so
 * the component has to exist by then but needn't know the layout. Rows go into the list's content
 * later and keep the height RowCard gave them.
 */
#include "content/menu/menu_kit.h"

#include "engine/engine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "ui/menu/scroll_bar_follower.h"
#include "ui/widgets/boost_icons.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

// Positive values move an edge inwards, negative ones push it out past the parent. Right and top
// are negated because the maximum offset is measured from the upper right corner: insets of 14,
// 14, 6, 4 give offsets (14, 6) and (-14, -4).
RectTransform& Inset(const std::string& name, SceneObject* parent, float left, float right, float bottom, float top) {
    SceneObject* o = engine::Current().CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*o);
    rect.Stretch();
    rect.SetOffsetMin({left, bottom});
    rect.SetOffsetMax({-right, -top});
    return rect;
}

engine::ui::Text* MenuLabel(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 shift,
                            float fontSize, Color color, engine::ui::TextAnchor alignment) {
    RectTransform& rect = At(name, parent, anchor, size, shift);
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->color = color;
    text->SetAlignment(alignment);
    text->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    text->SetMinFontSize(Common::UiKit::MinFontSizeFor(fontSize));
    return text;
}

engine::ui::Image* MenuIcon(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 shift,
                            const std::string& iconName) {
    RectTransform& rect = At(name, parent, anchor, size, shift);
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*image, iconName);
    image->raycastTarget = false;
    return image;
}

ListBodyParts MakeListBody(SceneObject& root, float rowSpacing) {
    engine::Engine& e = engine::Current();
    ListBodyParts parts;
    RectTransform::Of(root).Stretch();

    RectTransform& viewport = Inset("Viewport", &root, 14, 14, 6, 4);
    parts.viewport = &viewport.Owner();
    // The viewport catches drags between the rows; it draws nothing.
    viewport.Owner().AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 0};
    viewport.Owner().AddComponent<engine::ui::RectMask>();

    SceneObject* content = e.CreateObject("Content", parts.viewport);
    RectTransform& contentRect = RectTransform::Of(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, a growing list extends downwards and its first row stays where it
    // was.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    contentRect.SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->padding = {0, 0, 6, 8};
    layout->spacing = rowSpacing;
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    layout->childControlWidth = true;
    // Rows take their width from the content but keep the height they set themselves.
    layout->childControlHeight = false;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = false;
    content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::ContentSizeFitter::Fit::PreferredSize;
    parts.content = content;

    parts.scroll = parts.viewport->AddComponent<engine::ui::ScrollRect>();
    parts.scroll->content = &contentRect;
    parts.scroll->horizontal = false;
    parts.scroll->vertical = true;

    // A slim bar at the right edge that shows while the list moves.
    RectTransform& track = Inset("ScrollBar", &root, 0, 4, 14, 10);
    // Replaces the insets just given: the bar is a 6-unit strip, 4 to 10 units from the right
    // edge, inside the 14 units the viewport leaves free.
    track.SetAnchors({1, 0}, {1, 1});
    track.SetOffsetMin({-10, 14});
    track.SetOffsetMax({-4, -10});
    SceneObject* handle = e.CreateObject("Handle", &track.Owner());
    RectTransform& handleRect = RectTransform::Of(*handle);
    handleRect.SetAnchors({0, 0.5f}, {1, 1});
    // Starts with zero alpha, so the bar is invisible until something raises it.
    parts.scrollBar = windows::Rounded(handleRect, Color::Rgb(150, 140, 128, 0), 3);
    parts.scrollBar->raycastTarget = false;
    auto* follower = track.Owner().AddComponent<UI::Menu::ScrollBarFollower>();
    follower->scroll = parts.scroll;
    follower->handle = &handleRect;

    // Rows are cards with room around them, so a separator is only a little more room.
    SceneObject* line = e.CreateObject("Line", &root, false);
    RectTransform::Of(*line).SetSizeDelta({0, 2});
    line->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 2;
    parts.lineTemplate = line;
    return parts;
}

void WireListBody(UI::Menu::MenuBody& body, const ListBodyParts& parts) {
    body.rowsPlace = parts.content;
    body.scrollBarView = parts.scrollBar;
    body.separationLineTemplate = parts.lineTemplate;
    // The scroll bar image sits on the handle and the follower on the track above it, hence the
    // search through the parents.
    if (parts.scrollBar)
        if (auto* follower = parts.scrollBar->Owner().GetComponentInParent<UI::Menu::ScrollBarFollower>()) follower->body = &body;
}

// Call this before adding the row's content: siblings draw in order of creation, so the card would
// cover anything made earlier. It returns the card, not the row.
RectTransform& RowCard(SceneObject& row, float height) {
    RectTransform& rect = RectTransform::Of(row);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    // A soft shade under the card gives it a little depth.
    RectTransform& shade = Inset("Shade", &row, 0, 0, -4, 0);
    windows::Rounded(shade, MenuPalette::CardShade(), 22)->raycastTarget = false;
    RectTransform& card = Inset("Card", &row, 0, 0, 0, 0);
    windows::Rounded(card, MenuPalette::Card(), 22);
    return card;
}

}  // namespace content::menu
