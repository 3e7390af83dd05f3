#pragma once
// Building blocks of the menu panel and its bodies, in the look of the game's windows: cream panel,
// white rounded row cards, big rounded buttons with a darker lip. Sizes are canvas units of the 540 ×
// 960 reference screen; y up.
//
// A body's builder gets the root of its object template, adds its body component and calls
// MakeListBody for the scrolling list: "Viewport" (the scroll view, clipped) with "Content" (where the
// rows go, laid out top to bottom), a fading scroll bar and a separator line template. The menu copies
// the template under "/UI/Menu/Bodies" and names it after its tab, so rows end up at
// "/UI/Menu/Bodies/<Name>/Viewport/Content/<Row>".

#include <string>

#include "content/modals/window_kit.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/menu/menu_body.h"

namespace content::menu {

struct MenuPalette {
    static engine::Color Panel() { return engine::Color::Rgb(250, 244, 230); }
    static engine::Color Card() { return engine::Color::Rgb(255, 255, 255); }
    static engine::Color CardShade() { return engine::Color::Rgb(226, 214, 194); }
    static engine::Color Track() { return engine::Color::Rgb(234, 228, 216); }
    static engine::Color Ink() { return windows::Palette::Ink(); }
    static engine::Color Muted() { return windows::Palette::Muted(); }
    static engine::Color Green() { return windows::Palette::Green(); }
    static engine::Color Gold() { return windows::Palette::Gold(); }
    static engine::Color Tray() { return engine::Color::Rgb(255, 138, 76); }
    static engine::Color Profit() { return engine::Color::Rgb(52, 156, 84); }
};

struct ListBodyParts {
    engine::SceneObject* viewport = nullptr;
    engine::SceneObject* content = nullptr;  // the rows' parent
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::Image* scrollBar = nullptr;
    engine::SceneObject* lineTemplate = nullptr;  // inactive, outside the content
};

using Common::UiKit::At;
// A child filling its parent, inset by the given margins.
engine::ui::RectTransform& Inset(const std::string& name, engine::SceneObject* parent, float left, float right, float bottom,
                                 float top);
engine::ui::Text* MenuLabel(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 shift, float fontSize, engine::Color color,
                            engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft);
// A painted icon ("coin", "gem", ...), not catching taps.
engine::ui::Image* MenuIcon(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 shift, const std::string& iconName);

// The scrolling list of a body; the body's root fills the bodies container.
ListBodyParts MakeListBody(engine::SceneObject& root, float rowSpacing = 10);
// Gives the body its list: rows place, scroll bar, separator line; the scroll view shows the bar.
void WireListBody(UI::Menu::MenuBody& body, const ListBodyParts& parts);
// A white card for one row, `height` high, spanning the list's width.
engine::ui::RectTransform& RowCard(engine::SceneObject& row, float height);

}  // namespace content::menu
