// The upgrade body's template: the list, and the row through which a level is bought. One row
// template serves the tap reward, the bank time and the elements; the row picks its icon and texts.

#include "content/menu/upgrades_body_builder.h"

#include "content/menu/menu_kit.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/localize_text.h"
#include "ui/menu/upgrades/menu_body_row_upgrade.h"
#include "ui/menu/upgrades/menu_body_upgrades.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Row = UI::Menu::MenuBodyRowUpgrade;

// Leaves room for three lines around the middle: title at +28, level bar at -2, values at -28. The
// values box is 28 high, so it ends at -42, inside the card's edge at -54.
constexpr float rowHeight = 108;
// Shared by the buttons and by the Complete and Locked plates, which occupy the same spot.
const glm::vec2 actionSize{150, 70};

// Alpha is kept, so a lip is as opaque as its face. With f = 0.72 a channel of 0.5 becomes 0.36.
Color Darker(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a}; }

// Returns the text it was given, so a call can wrap MenuLabel directly. Meant for texts whose key
// is fixed at build time.
engine::ui::Text* Localized(engine::ui::Text* text, const std::string& key) {
    auto* localized = text->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = text;
    localized->Id = key;
    localized->letters = Movrelle::LocalizeText::CaseType::Capitalize;
    return text;
}

void BuildIcon(SceneObject* row, Row& upgrade) {
    RectTransform& place = At("IconPlace", row, {0, 0.5f}, {76, 76}, {52, 0});
    engine::ui::Image* glow = windows::Rounded(place, windows::Palette::Glow(), 38);
    glow->raycastTarget = false;
    RectTransform& rect = windows::Centered("Icon", &place.Owner(), {56, 56});
    engine::ui::Image* image = windows::Rounded(rect, Color::Rgb(200, 200, 200), 14);
    image->raycastTarget = false;
    upgrade.icon = image;
    upgrade.fadingObjects.emplace_back(glow);
    upgrade.fadingObjects.emplace_back(image);
}

engine::ui::Slider* LevelBar(SceneObject* row) {
    RectTransform& bar = At("Progress", row, {0, 0.5f}, {236, 12}, {218, -2});
    windows::Rounded(bar, MenuPalette::Track(), 6)->raycastTarget = false;
    RectTransform& fill = windows::Centered("Fill", &bar.Owner(), {236, 12});
    fill.Stretch();
    windows::Rounded(fill, windows::Palette::Blue(), 6)->raycastTarget = false;
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    slider->fillRect = &fill;
    slider->SetInteractable(false);
    // The slider is display only and stays disabled, so without this line it would show in the
    // disabled tint.
    slider->colors.disabled = slider->colors.normal;
    return slider;
}

void BuildInfo(SceneObject* row, Row& upgrade) {
    engine::ui::Text* title = MenuLabel(row, "Title", {0, 0.5f}, {170, 30}, {185, 28}, 24, MenuPalette::Ink());
    // No Id is set, unlike in Localized: the same template serves several upgrades, so the key has
    // to come from the row.
    auto* localized = title->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = title;
    localized->letters = Movrelle::LocalizeText::CaseType::Capitalize;
    upgrade.title = title;
    upgrade.level = MenuLabel(row, "Level", {0, 0.5f}, {80, 24}, {296, 28}, 18, MenuPalette::Muted(), TextAnchor::MiddleRight);
    upgrade.progress = LevelBar(row);

    // Children are placed from this box's left edge: Value is centred at 59 with width 118 and
    // covers 0 to 118, Change covers 121 to 231, which stays inside the 236.
    SceneObject* values = &At("Values", row, {0, 0.5f}, {236, 28}, {218, -28}).Owner();
    upgrade.upgradeProfit = MenuLabel(values, "Value", {0, 0.5f}, {118, 26}, {59, 0}, 19, MenuPalette::Ink());
    upgrade.upgradeProfitChange = MenuLabel(values, "Change", {0, 0.5f}, {110, 26}, {176, 0}, 18, MenuPalette::Profit());
    upgrade.fadingObjects.emplace_back(title);
    upgrade.fadingObjects.emplace_back(upgrade.upgradeProfit.Get());
}

// Pointers into the objects ActionButton creates; the struct owns nothing. The lip is returned
// too, because greying the button takes both layers.
struct ActionParts {
    engine::ui::Button* button = nullptr;
    engine::ui::Image* face = nullptr;
    engine::ui::Image* lip = nullptr;
};

// A rounded button face with a darker lip under it; the object itself takes the click. A button that
// cannot be pressed is greyed by its row, not tinted.
ActionParts ActionButton(SceneObject* actions, const std::string& name, Color color) {
    ActionParts made;
    SceneObject* object = &windows::Centered(name, actions, actionSize).Owner();
    // The lip has the face's size and sits 4 lower, so just a strip shows below the face, which is
    // created after it. The radius is 70 / 2 - 8 = 27.
    made.lip = windows::Rounded(windows::Centered("Lip", object, actionSize, {0, -4}), Darker(color, 0.72f), actionSize.y / 2 - 8);
    made.lip->raycastTarget = false;
    made.face = windows::Rounded(windows::Centered("Face", object, actionSize), color, actionSize.y / 2 - 8);
    made.button = object->AddComponent<engine::ui::Button>();
    made.button->targetGraphic = made.face;
    made.button->colors.disabled = Color{1, 1, 1, 1};
    return made;
}

// Actions, Complete and Locked overlap exactly at the row's right end, each listed under its own
// state, so the row has to show one at a time. BuySoft and BuyAds overlap in the same way inside
// Actions.
void BuildActions(SceneObject* row, Row& upgrade) {
    SceneObject* actions = &At("Actions", row, {1, 0.5f}, actionSize, {-87, 2}).Owner();
    upgrade.incompleteVisible.emplace_back(actions);

    const ActionParts soft = ActionButton(actions, "BuySoft", MenuPalette::Green());
    upgrade.buySoft = soft.button;
    upgrade.buySoftFace = soft.face;
    upgrade.buySoftLip = soft.lip;
    // Icon and price hang from the face, not from the button object. The icon covers 11 to 45 of
    // the 150 width and the price box 45 to 141, so they meet without overlapping.
    SceneObject* face = &soft.face->Owner();
    upgrade.upgradeCurrencyIcon = MenuIcon(face, "Currency", {0, 0.5f}, {34, 34}, {28, 1}, "coin");
    upgrade.buyPrice = MenuLabel(face, "Price", {0.5f, 0.5f}, {96, 40}, {18, 2}, 26, Color::Rgb(255, 255, 255), TextAnchor::MiddleCenter);

    const ActionParts ads = ActionButton(actions, "BuyAds", windows::Palette::Blue());
    upgrade.buyAds = ads.button;
    face = &ads.face->Owner();
    MenuIcon(face, "Play", {0, 0.5f}, {36, 36}, {28, 1}, "play");
    Localized(MenuLabel(face, "Free", {0.5f, 0.5f}, {96, 40}, {18, 2}, 24, Color::Rgb(255, 255, 255), TextAnchor::MiddleCenter),
              "Upgrade_Free");

    // Every level bought.
    SceneObject* done = &At("Complete", row, {1, 0.5f}, actionSize, {-87, 2}).Owner();
    windows::Rounded(*done->GetComponent<RectTransform>(), Color::Rgb(255, 240, 196), actionSize.y / 2 - 8)->raycastTarget = false;
    MenuIcon(done, "Star", {0, 0.5f}, {40, 40}, {30, 1}, "star");
    Localized(MenuLabel(done, "Max", {0.5f, 0.5f}, {96, 40}, {18, 2}, 25, Color::Rgb(196, 124, 16), TextAnchor::MiddleCenter),
              "Upgrade_Max");
    upgrade.completeVisible.emplace_back(done);

    // Nothing of the element is built yet.
    SceneObject* locked = &At("Locked", row, {1, 0.5f}, actionSize, {-87, 2}).Owner();
    windows::Rounded(*locked->GetComponent<RectTransform>(), MenuPalette::Track(), actionSize.y / 2 - 8)->raycastTarget = false;
    engine::ui::Text* hint = MenuLabel(locked, "Hint", {0.5f, 0.5f}, {140, 60}, {0, 1}, 19, MenuPalette::Muted(), TextAnchor::MiddleCenter);
    hint->SetHorizontalOverflow(engine::ui::Text::Overflow::Wrap);
    Localized(hint, "Upgrade_Locked");
    upgrade.lockedVisible.emplace_back(locked);
}

// The row is a child of the body's root rather than of the list's content, so the list's layout
// does not count it as a row.
SceneObject* BuildRowTemplate(SceneObject& bodyRoot) {
    SceneObject* row = engine::Current().CreateObject("RowTemplate", &bodyRoot, false);
    RowCard(*row, rowHeight);
    auto* upgrade = row->AddComponent<Row>();
    // Keep this ahead of the writes below: they index by enum value with no size check of their
    // own.
    upgrade->ValidateEntityInfos();
    upgrade->upgradeEntityInfos[static_cast<size_t>(Row::UpgradeEntity::MoneySoftIncrement)].icon = "coin";
    upgrade->upgradeEntityInfos[static_cast<size_t>(Row::UpgradeEntity::BankTime)].icon = "boost_time_machine";
    for (auto& info : upgrade->upgradeEntityInfos) info.currencyIcon = "coin";
    BuildIcon(row, *upgrade);
    BuildInfo(row, *upgrade);
    BuildActions(row, *upgrade);
    return row;
}

}  // namespace

void BuildUpgradesBody(SceneObject& root) {
    const ListBodyParts parts = MakeListBody(root);
    auto* body = root.AddComponent<UI::Menu::MenuBodyUpgrades>();
    WireListBody(*body, parts);
    // The body keeps the Row component, not the object, so BuildRowTemplate has to add it before
    // returning.
    body->rowTemplate = BuildRowTemplate(root)->GetComponent<Row>();
}

}  // namespace content::menu
