// The element body's template: the list, and the row through which an element is bought.

#include "content/menu/menu_kit.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/localize_text.h"
#include "ui/menu/holdable_buy_button.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/tutorial/holdable_button_hint.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

constexpr float rowHeight = 104;
// Gems for completing an element.
constexpr int completionReward = 5;

// The element's icon: the row shows the catalogue's icon for the element's colour on it.
engine::ui::Image* ElementIcon(SceneObject* row) {
    RectTransform& rect = At("Icon", row, {0, 0.5f}, {72, 72}, {48, 0});
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    return image;
}

engine::ui::Slider* ProgressBar(SceneObject* row) {
    RectTransform& bar = At("Progress", row, {0, 0.5f}, {214, 12}, {205, -2});
    windows::Rounded(bar, MenuPalette::Track(), 6)->raycastTarget = false;
    RectTransform& fill = windows::Centered("Fill", &bar.Owner(), {214, 12});
    fill.Stretch();
    windows::Rounded(fill, Color::Rgb(255, 170, 60), 6)->raycastTarget = false;
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    slider->fillRect = &fill;
    slider->SetInteractable(false);
    // The slider just displays progress. Not being interactable puts it in its disabled state, so
    // that state borrows the normal colour and the bar isn't dimmed.
    slider->colors.disabled = slider->colors.normal;
    return slider;
}

// A big rounded button face with a darker lip; answers the face (the lip is its button's first child).
engine::ui::Image* ActionFace(SceneObject* button, glm::vec2 size, Color color) {
    // The lip is made first so that the face, a later sibling, draws over it and leaves 4 units
    // showing below. Its colour is 72% of the face's, and a height of 70 gives both a corner
    // radius of 27.
    windows::Rounded(windows::Centered("Lip", button, size, {0, -4}), Color{color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, 1},
                     size.y / 2 - 8)->raycastTarget = false;
    return windows::Rounded(windows::Centered("Face", button, size), color, size.y / 2 - 8);
}

// Done, BuySoft and Claim are stacked in the same 156 by 70 area, and nothing here hides any of
// them. The row element gets each one through its own field, so which of them shows is left to its
// state.
void BuildActions(SceneObject* row, UI::Menu::MenuBodyRowElement& element) {
    const glm::vec2 size{156, 70};
    SceneObject* actions = &At("Actions", row, {1, 0.5f}, size, {-90, 2}).Owner();

    SceneObject* done = &windows::Centered("Done", actions, size).Owner();
    MenuIcon(done, "Star", {0.5f, 0.5f}, {54, 54}, {0, 0}, "star");
    element.finishedUI.emplace_back(done);

    SceneObject* buy = &windows::Centered("BuySoft", actions, size).Owner();
    engine::ui::Image* face = ActionFace(buy, size, MenuPalette::Green());
    face->raycastTarget = false;
    buy->AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 0};  // the whole button catches the press
    auto* button = buy->AddComponent<UI::Menu::HoldableBuyButton>();
    button->face = face;
    // ActionFace returns the face alone, so the lip is looked up by the name given there; the two
    // names must stay the same.
    button->lip = buy->FindChild("Lip")->GetComponent<engine::ui::Image>();
    button->pressedColor = Color{0.82f, 0.86f, 0.82f, 1};
    button->disabledColor = Color::Rgb(186, 184, 196);
    // A player who keeps tapping the button is told to hold it.
    buy->AddComponent<UI::Tutorial::HoldableButtonHint>();
    MenuIcon(&face->Owner(), "Coin", {0, 0.5f}, {34, 34}, {28, 1}, "coin");
    element.buyPrice = MenuLabel(&face->Owner(), "Price", {0.5f, 0.5f}, {100, 40}, {18, 2}, 27, Color::Rgb(255, 255, 255),
                                 engine::ui::TextAnchor::MiddleCenter);
    element.buySoft = button;
    element.vacantUI.emplace_back(buy);

    SceneObject* claim = &windows::Centered("Claim", actions, size).Owner();
    engine::ui::Image* claimFace = ActionFace(claim, size, MenuPalette::Gold());
    auto* claimButton = claim->AddComponent<engine::ui::Button>();
    // Claim has no image of its own, so unlike the buy button's face this one must stay a raycast
    // target for the press to arrive.
    claimButton->targetGraphic = claimFace;
    MenuIcon(&claimFace->Owner(), "Gem", {0, 0.5f}, {36, 36}, {30, 1}, "gem");
    element.rewardText = MenuLabel(&claimFace->Owner(), "Reward", {0.5f, 0.5f}, {90, 40}, {20, 2}, 28, Color::Rgb(255, 255, 255),
                                   engine::ui::TextAnchor::MiddleCenter);
    element.claimRewardButton = claimButton;
}

void BuildInfo(SceneObject* row, UI::Menu::MenuBodyRowElement& element) {
    engine::ui::Text* title = MenuLabel(row, "Title", {0, 0.5f}, {150, 30}, {172, 26}, 25, MenuPalette::Ink());
    auto* localized = title->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = title;
    localized->letters = Movrelle::LocalizeText::CaseType::Capitalize;
    element.title = title;
    // The title's box (97 to 247) and this one (212 to 312) overlap by 35 units; aligning the
    // count to the right keeps a short one clear of the title, and its end meets the bar's end at
    // 312.
    element.count = MenuLabel(row, "Count", {0, 0.5f}, {100, 24}, {262, 26}, 18, MenuPalette::Muted(), engine::ui::TextAnchor::MiddleRight);
    element.progress = ProgressBar(row);

    // Shares its height in the row with RewardReady below, whose box lies over its left part; the
    // element holds both objects so that one can give way to the other.
    SceneObject* profit = &At("Profit", row, {0, 0.5f}, {214, 28}, {205, -28}).Owner();
    element.profitIcon = &MenuIcon(profit, "Coin", {0, 0.5f}, {22, 22}, {11, 0}, "coin")->Owner();
    element.profit = MenuLabel(profit, "Income", {0, 0.5f}, {90, 26}, {72, 0}, 19, MenuPalette::Ink());
    element.profitChange = MenuLabel(profit, "Change", {0, 0.5f}, {100, 26}, {164, 0}, 17, MenuPalette::Profit());
    element.profitContent = profit;

    // A finished element waiting for its reward.
    SceneObject* reward = &At("RewardReady", row, {0, 0.5f}, {120, 28}, {160, -28}).Owner();
    windows::Rounded(*reward->GetComponent<RectTransform>(), Color::Rgb(255, 236, 170), 14)->raycastTarget = false;
    MenuLabel(reward, "Full", {0.5f, 0.5f}, {120, 28}, {0, 1}, 18, Color::Rgb(190, 120, 20), engine::ui::TextAnchor::MiddleCenter)
        ->SetText("100%");
    element.rewardContent = reward;
}

SceneObject* BuildRowTemplate(SceneObject& bodyRoot) {
    // Created inactive and outside the list's content, so the template neither shows nor takes up
    // room in the layout. Its fields are filled while it sleeps.
    SceneObject* row = engine::Current().CreateObject("RowTemplate", &bodyRoot, false);
    RowCard(*row, rowHeight);
    auto* element = row->AddComponent<UI::Menu::MenuBodyRowElement>();
    element->rewardValue = {Common::Currency::Hard, completionReward};
    element->icon = ElementIcon(row);
    BuildInfo(row, *element);
    BuildActions(row, *element);
    return row;
}

}  // namespace

void BuildElementsBody(SceneObject& root) {
    const ListBodyParts parts = MakeListBody(root);
    auto* body = root.AddComponent<UI::Menu::MenuBodyElements>();
    WireListBody(*body, parts);
    body->rowTemplate = BuildRowTemplate(root)->GetComponent<UI::Menu::MenuBodyRowElement>();
}

}  // namespace content::menu
