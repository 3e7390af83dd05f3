/*
 * Builds the gameplay menu panel and tells the asset store how to make its tabs and bodies. The
 * body list is expanded twice by macro, once into builder declarations and once into a table that
 * feeds both the template registration and the presets handed to the menu, so paths and builders
 * stay paired. The panel is assembled while inactive: background, header, body area and tab strip
 * first, then the menu component that points at them, then the resizer, and activation last.
 * Templates must be registered before anything creates a tab or body from its path.
 */
#include "content/menu/menu_builder.h"

#include <string>

#include "content/menu/menu_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/localize_text.h"
#include "ui/menu/buy_multiplier_button.h"
#include "ui/menu/menu_tab.h"
#include "ui/menu/miss_note.h"
#include "ui/menu/obscure_toggle.h"
#include "ui/resize_controllers/rect_resizer.h"
#include "ui/resize_controllers/rect_resizer_handle.h"
#include "ui/resize_controllers/rect_resizer_toggle.h"

namespace content::menu {

// The builders named in the list.
#define MENU_BODY(name, builder, icon, toggles, seeThrough, developer, ...) void builder(engine::SceneObject& root);
#include "content/menu/menu_bodies.def"
#undef MENU_BODY

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

constexpr const char* tabTemplatePath = "UI/Menu/Tab";
// Room kept free below the bodies, and the width a tab starts with; the strip itself runs from 8
// to 84 inside it.
constexpr float tabsHeight = 88;
constexpr float headerHeight = 40;

struct BodyLine {
    UI::Menu::Menu::MenuBodyPreset preset;
    bool developer;
    void (*builder)(SceneObject&);
};

// Built on the first call and shared afterwards. A list line named Cheats becomes the preset name
// "Cheats", the path "UI/Menu/Bodies/Cheats" and a pointer to its builder; arguments after the
// developer flag are gathered into the vector of ints.
const std::vector<BodyLine>& BodyLines() {
    static const std::vector<BodyLine> lines = {
#define MENU_BODY(name, builder, icon, toggles, seeThrough, developer, ...) \
    {{#name, "UI/Menu/Bodies/" #name, icon, toggles, seeThrough, std::vector<int>{__VA_ARGS__}}, developer, &builder},
#include "content/menu/menu_bodies.def"
#undef MENU_BODY
    };
    return lines;
}

void BuildTab(SceneObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetSizeDelta({tabsHeight, 0});
    // The tab catches the tap; the tray under it shows the selection.
    root.AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 0};
    // Clips the title, whose 170-unit box would stick out 41 units on each side of an 88-unit tab.
    root.AddComponent<engine::ui::RectMask>();
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    toggle->colors.highlighted = toggle->colors.normal;
    auto* tab = root.AddComponent<UI::Menu::MenuTab>();
    // Icon over title, centred: every tab is as wide as the others and shows the same at any width.
    tab->icon = MenuIcon(&root, "Icon", {0.5f, 0.5f}, {40, 40}, {0, 12}, "coin");
    // Meets the icon exactly: the icon spans -8 to 32 around the tab's middle and the title -34 to
    // -8.
    engine::ui::Text* title = MenuLabel(&root, "Title", {0.5f, 0.5f}, {170, 26}, {0, -21}, 19, Color::Rgb(255, 255, 255),
                                        engine::ui::TextAnchor::MiddleCenter);
    auto* localized = title->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = title;
    tab->title = title;
    tab->titleColor = MenuPalette::Muted();

    RectTransform& badge = At("Badge", &root, {0.5f, 0.5f}, {28, 28}, {24, 26});
    windows::Rounded(badge, Color::Rgb(236, 76, 70), 14)->raycastTarget = false;
    auto* note = badge.Owner().AddComponent<Common::UI::MissNote>();
    note->countLabel = MenuLabel(&badge.Owner(), "Count", {0.5f, 0.5f}, {28, 28}, {0, 1}, 16, Color::Rgb(255, 255, 255),
                                 engine::ui::TextAnchor::MiddleCenter);
    tab->missNote = note;
}

// The header strip: drag handle in the middle, preset toggle at the right, multiplier at the left.
void BuildHeader(SceneObject* menu) {
    // Reaches from 8 units above the panel's top edge to 40 below it (48 high, centred at -16), so
    // the grab area is a little taller than the header.
    RectTransform& handle = At("ResizerHandle", menu, {0.5f, 1}, {220, headerHeight + 8}, {0, -headerHeight / 2 + 4});
    handle.Owner().AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 0};
    windows::Rounded(windows::Centered("Grip", &handle.Owner(), {76, 9}, {0, 2}), Color::Rgb(206, 196, 180), 4.5f)->raycastTarget = false;
    handle.Owner().AddComponent<UI::ResizeControllers::RectResizerHandle>()->type = UI::ResizeControllers::RectResizerHandle::Vertical;

    RectTransform& toggle = At("PresetToggle", menu, {1, 1}, {60, 34}, {-46, -headerHeight / 2 - 2});
    windows::Rounded(toggle, MenuPalette::Track(), 17);
    // A tiny panel whose lower part is filled: the panel's height.
    windows::Rounded(windows::Centered("Frame", &toggle.Owner(), {28, 22}), MenuPalette::Muted(), 5)->raycastTarget = false;
    // Painted in the plate's own colour, so the frame around it reads as an outline 3 units thick.
    windows::Rounded(windows::Centered("Inside", &toggle.Owner(), {22, 16}), MenuPalette::Track(), 3)->raycastTarget = false;
    windows::Rounded(windows::Centered("Fill", &toggle.Owner(), {22, 8}, {0, -4}), MenuPalette::Tray(), 3)->raycastTarget = false;
    toggle.Owner().AddComponent<UI::ResizeControllers::RectResizerToggle>();
}

engine::SceneObject* BuildObscureToggle(SceneObject* menu) {
    // Floats just above the panel's top-left corner, over the building it makes see-through.
    RectTransform& rect = At("ObscureToggle", menu, {0, 1}, {64, 64}, {48, 46});
    windows::Rounded(windows::Centered("Lip", &rect.Owner(), {64, 64}, {0, -4}), Color::Rgb(40, 48, 84, 0.55f), 32)->raycastTarget = false;
    engine::ui::Image* face = windows::Rounded(rect, Color::Rgb(255, 255, 255, 0.94f), 32);
    RectTransform& on = windows::Centered("On", &rect.Owner(), {64, 64});
    engine::ui::Image* ring = windows::Rounded(on, Color::Rgb(74, 140, 240), 32);
    ring->raycastTarget = false;
    // A solid block behind a glassy one: the see-through look.
    windows::Rounded(windows::Centered("Back", &rect.Owner(), {26, 26}, {-6, 6}), Color::Rgb(255, 184, 48), 6)->raycastTarget = false;
    windows::Rounded(windows::Centered("Front", &rect.Owner(), {26, 26}, {6, -6}), Color::Rgb(54, 58, 86, 0.45f), 6)->raycastTarget = false;
    auto* toggle = rect.Owner().AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = face;
    toggle->graphic = ring;
    // The ring is the toggle's on mark, a full disc behind the two blocks; it starts transparent
    // so the toggle looks off at first.
    ring->color.a = 0;
    rect.Owner().AddComponent<UI::Menu::ObscureToggle>();
    return &rect.Owner();
}

UI::BuyMultiplierButton* BuildMultiplier(SceneObject* menu) {
    RectTransform& rect = At("Multiplier", menu, {0, 1}, {66, 34}, {50, -headerHeight / 2 - 2});
    engine::ui::Image* face = windows::Rounded(rect, MenuPalette::Track(), 17);
    auto* button = rect.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    auto* multiplier = rect.Owner().AddComponent<UI::BuyMultiplierButton>();
    multiplier->multipliers = {1, 10, 100};
    multiplier->text = MenuLabel(&rect.Owner(), "Text", {0.5f, 0.5f}, {66, 34}, {0, 1}, 20, MenuPalette::Ink(),
                                 engine::ui::TextAnchor::MiddleCenter);
    multiplier->UpdateText();
    // Shown by the bodies whose rows buy by the multiplier; element rows buy what the hold hands them.
    rect.Owner().SetActive(false);
    return multiplier;
}

// Spans the parent's width and sits on its bottom edge; the zero width in the size adds nothing to
// the anchors' span. With the pivot BuildMenu sets at the bottom, a height of 480 puts the top
// edge at 480.
Common::UI::RectGeometry PanelGeometry(float height) {
    return Common::UI::RectGeometry({0, 0}, {1, 0}, {0, 0}, {0, height});
}

}  // namespace

// Keep these ascending: the resizer takes the first as its minimum and the last as its maximum.
// The smallest leaves 262 - 88 - 40 = 134 units for the bodies, and a list body's own insets take
// 10 more, so 124 remain for a 104-unit element row.
const std::vector<float>& PanelPresetHeights() {
    static const std::vector<float> heights = {262, 480, 700};
    return heights;
}

// Gives one group per call, not both: the lines whose developer flag equals the argument, in list
// order.
std::vector<UI::Menu::Menu::MenuBodyPreset> MenuBodyPresets(bool developerOnly) {
    std::vector<UI::Menu::Menu::MenuBodyPreset> presets;
    for (const BodyLine& line : BodyLines())
        if (line.developer == developerOnly) presets.push_back(line.preset);
    return presets;
}

// Hands over functions, so no object is built here. Developer bodies are registered too, whatever
// the menu later shows.
void RegisterMenuTemplates(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterTemplate(tabTemplatePath, BuildTab);
    for (const BodyLine& line : BodyLines()) assets.RegisterTemplate(line.preset.Template, line.builder);
}

UI::Menu::Menu* BuildMenu(SceneObject& uiRoot) {
    engine::Engine& e = engine::Current();
    // Built inactive, so that the resizer meets its presets, handle and toggle when it wakes.
    SceneObject* menu = e.CreateObject("Menu", &uiRoot, false);
    RectTransform& rect = RectTransform::Of(*menu);
    rect.SetPivot({0.5f, 0});
    PanelGeometry(PanelPresetHeights()[0]).Apply(rect);

    // The panel reaches below the screen so that only its top corners are round.
    windows::Rounded(Inset("Shadow", menu, -2, -2, -40, -6), Color::Rgb(30, 26, 40, 0.16f), 38)->raycastTarget = false;
    // The 40 units below the edge exceed the corner radius of 34, which is what pushes the lower
    // rounding out of sight.
    windows::Rounded(Inset("Background", menu, 0, 0, -40, 0), MenuPalette::Panel(), 34);

    BuildHeader(menu);
    SceneObject* bodies = &Inset("Bodies", menu, 0, 0, tabsHeight, headerHeight).Owner();

    RectTransform& tabsRect = Inset("Tabs", menu, 12, 12, 8, 0);
    // New anchors change what the offsets are measured from, so both offsets are set again: 12 in
    // from the sides, from 8 to 84 above the panel's bottom.
    tabsRect.SetAnchors({0, 0}, {1, 0});
    tabsRect.SetOffsetMin({12, 8});
    tabsRect.SetOffsetMax({-12, tabsHeight - 4});
    windows::Rounded(Inset("Track", &tabsRect.Owner(), 0, 0, 0, 0), MenuPalette::Track(), 36)->raycastTarget = false;
    tabsRect.Owner().AddComponent<engine::ui::ToggleGroup>();
    // Made before the tabs are added, so they draw over it. It has no width of its own until it is
    // fitted to a tab.
    SceneObject* tray = e.CreateObject("Tray", &tabsRect.Owner());
    RectTransform& trayRect = RectTransform::Of(*tray);
    trayRect.SetAnchors({0, 0}, {0, 1});
    trayRect.SetSizeDelta({0, 0});
    windows::Rounded(Inset("Lip", tray, 4, 4, 2, 6), Color::Rgb(214, 104, 52), 30)->raycastTarget = false;
    windows::Rounded(Inset("Face", tray, 4, 4, 6, 4), MenuPalette::Tray(), 30)->raycastTarget = false;

    auto* component = menu->AddComponent<UI::Menu::Menu>();
    component->tabsContainer = &tabsRect;
    component->tabTray = &trayRect;
    component->tabTemplate = tabTemplatePath;
    component->bodiesContainer = bodies;
    component->releaseBodies = MenuBodyPresets(false);
    component->developerOnlyBodies = MenuBodyPresets(true);
    component->obscureToggle = BuildObscureToggle(menu);
    component->multiplierButton = BuildMultiplier(menu);

    auto* resizer = menu->AddComponent<UI::ResizeControllers::RectResizer>();
    for (float height : PanelPresetHeights()) resizer->presets.push_back(PanelGeometry(height));
    resizer->minSize = PanelGeometry(PanelPresetHeights().front());
    resizer->maxSize = PanelGeometry(PanelPresetHeights().back());
    // Minimised at first: the landmark gets the screen, the best row is at hand.
    resizer->defaultPresetIndex = 0;
    component->resizeController = resizer;
    menu->SetActive(true);
    return component;
}

}  // namespace content::menu
