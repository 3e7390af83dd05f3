/*
 * Builds the game's windows, the flying-coin layer and the money HUD as trees of UI objects, in
 * code. RegisterWindowTemplates hands the asset store one builder per template path; a builder
 * gets a root object, puts a canvas and a modal component on it, then creates the widgets and
 * stores pointers to them in the modal's fields. The builders settle layout and wiring, while
 * texts made with an empty key are left for the modals to fill. BuildMoneyHud instead builds
 * straight into a scene and returns its tap area. Positions are offsets from the parent's centre
 * unless a widget is given another anchor.
 */
#include "content/modals/window_templates.h"

#include "content/modals/settings_window.h"
#include "content/modals/window_kit.h"
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/slider.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/boost_roulette_modal.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/quit_confirm_modal.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/settings_button.h"
#include "ui/modals/rate_us_prompter.h"
#include "ui/boosts/boost_button.h"
#include "ui/boosts/temporal_boost_cooldown.h"
#include "ui/boosts/temporal_boost_indicator.h"
#include "ui/indicators/money_hud.h"
#include "ui/indicators/money_indicators.h"
#include "ui/money/money_soft_adder.h"
#include "ui/money/swarm.h"
#include "ui/widgets/boost_icons.h"
#include "ui/widgets/follow_text.h"
#include "ui/widgets/rect_transform_notch_adapter.h"
#include "ui/widgets/sliced_progress_bar.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using namespace windows;

// Shared by the windows that go through RegisterBoostWindow. At 580 high the title band is centred
// at y = 284, the icon's glow spans 12.5 to 207.5, and the hint, body and offers follow at -80,
// -130 and -210.
const glm::vec2 boostPanel{460, 580};

// The parts every boost window shares: ribbon title, icon, texts, the offers and the claim.
template <class Modal>
Modal* BoostWindow(SceneObject& root, glm::vec2 panelSize, float contentTop) {
    // Has to run before Panel, which looks for a CanvasScaler on the root to reserve room for the
    // window and silently skips that when it finds none. The dim is also created before the panel,
    // so the panel lies over it.
    MakeWindowRoot(root);
    auto* modal = root.AddComponent<Modal>();
    // The shift of 10 counts twice in the room Panel reserves, as the window must fit on both
    // sides of the centre: a 460 × 580 panel asks for at least 516 × 710 (580 + 20 + 110).
    SceneObject* panel = Panel(&root, panelSize, {0, 10});
    // With an empty key Label adds no LocalizeText, so nothing competes with the title the modal
    // writes through this pointer. The hint, body, price and timer below work the same way.
    modal->title = TitleBand(panel, panelSize.y, "");
    modal->closeButton = CloseButton(panel, panelSize);
    // The lower block is measured from the bottom edge, so it keeps its distance to that edge
    // whatever the panel's height: the offers sit at -290 + 80 = -210 in a 580 panel and at -380 +
    // 80 = -300 in the roulette's 760 one.
    const float bottom = -panelSize.y / 2;
    modal->hint = Label(panel, "Hint", {410, 56}, {0, bottom + 210}, 21, Palette::Muted());
    modal->body = Label(panel, "Body", {410, 44}, {0, bottom + 160}, 30, Palette::Ink());
    (void)contentTop;

    // One parent for both offer buttons and the timer, so switching this object off hides the
    // whole choice at once.
    SceneObject* offers = &Centered("Offers", panel, {panelSize.x, 120}, {0, bottom + 80}).Owner();
    modal->activationUI = offers;
    WindowButton ads = BigButton(offers, "ForAdvert", {200, 80}, {-108, 0}, Palette::Green(), "play", "Modal_WatchVideo");
    // The icon leaves the label 107.2 of the button's 200 units (200 - 74.8 - 18), so the text
    // goes down from BigButton's own size of 28.8 (80 × 0.36).
    ads.label->SetFontSize(21);
    modal->activateForAds = ads.button;
    WindowButton hard = BigButton(offers, "ForGems", {200, 80}, {108, 0}, Palette::Blue(), "gem", "");
    modal->activateForHard = hard.button;
    // The label of this button is the price itself, which is why it was made without a text key.
    modal->activateForHardPrice = hard.label;
    hard.label->SetFontSize(34);
    // Hangs under the advert button and shares its x of -108. The button ends at y = -40 and the
    // timer begins at -43, both within the offers' parent.
    SceneObject* timerUI = &Centered("Timer", offers, {200, 30}, {-108, -58}).Owner();
    modal->timerUI = timerUI;
    modal->timer = Label(timerUI, "Time", {200, 30}, {0, 0}, 19, Palette::Muted());

    // Centred on the same spot as the offers, bottom + 80, and left active here like them, so the
    // modal has to show one or the other.
    WindowButton claim = BigButton(panel, "Claim", {270, 86}, {0, bottom + 80}, Palette::Gold(), "", "Modal_Claim");
    claim.label->SetFontSize(34);
    modal->claim = claim.button;

    // A boost that would give nothing yet: the reason where the amount was, a locked grey pill where
    // the offers were.
    SceneObject* unavailable = &Centered("Unavailable", panel, {panelSize.x, 160}, {0, bottom + 115}).Owner();
    // Measured from its parent at bottom + 115, the reason lands at bottom + 157, next to the
    // body's bottom + 160, and the pill at bottom + 80, exactly over the offers and the claim.
    // Moving any of these means moving its counterpart.
    modal->unavailableReason = Label(unavailable, "Reason", {400, 64}, {0, 42}, 21, Palette::Ink());
    // Put together by hand rather than with BigButton, since that would add a Button component and
    // this pill must not react to a tap.
    RectTransform& pill = Centered("Pill", unavailable, {320, 80}, {0, -35});
    Rounded(Centered("Lip", &pill.Owner(), {320, 80}, {0, -5}), Color::Rgb(136, 136, 152), 40)->raycastTarget = false;
    Rounded(Centered("Face", &pill.Owner(), {320, 80}), Color::Rgb(178, 178, 194), 40)->raycastTarget = false;
    RectTransform& lock = Centered("Lock", &pill.Owner(), {46, 46}, {-118, 2});
    auto* lockImage = lock.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*lockImage, "lock");
    lockImage->raycastTarget = false;
    Label(&pill.Owner(), "Label", {240, 60}, {24, 2}, 26, Color::Rgb(255, 255, 255), "Boost_Unavailable");
    // Starts hidden, with its children already built and the reason already wired, so the modal
    // can fill the text before or after switching it on.
    unavailable->SetActive(false);
    modal->unavailableUI = unavailable;
    return modal;
}

// Registers a boost window under the path derived from the modal's own type name, so there is no
// path string here to keep in step with the type. The builder captures nothing and can therefore
// run long after this function has returned.
template <class Modal>
void RegisterBoostWindow(engine::Engine& engine) {
    engine.GetAssets().RegisterTemplate(Common::AssetPathOf(Modal::FullTypeName), [](SceneObject& root) {
        Modal* modal = BoostWindow<Modal>(root, boostPanel, 0);
        // BoostWindow returns the modal, not the panel, so the panel is found again by the name
        // Panel gives it. Renaming it there would break this lookup and the same one in the other
        // builders.
        SceneObject* panel = root.FindChild("Panel");
        modal->icon = IconOnGlow(panel, {0, 110}, 130, "coin");
    });
}

// Takes the common boost parts on a taller panel and fills the upper space with the wheel in place
// of the single icon, which is why it is registered apart from the other boost windows.
void BuildRouletteWindow(SceneObject& root) {
    const glm::vec2 size{480, 760};
    auto* modal = BoostWindow<UI::Modals::BoostRouletteModal>(root, size, 0);
    SceneObject* panel = root.FindChild("Panel");
    // The hint is switched off rather than left out, so the modal's pointer to it stays valid.
    modal->hint->Owner().SetActive(false);
    const glm::vec2 center{0, 100};
    // Each radius is half the side, which makes these squares full discs. Stacked on one centre
    // with diameters 356, 340 and 320, they show a dark ring 8 wide and a gold one 10 wide around
    // the wheel.
    Rounded(Centered("Rim", panel, {356, 356}, center), Color::Rgb(130, 64, 40), 178);
    Rounded(Centered("RimLights", panel, {340, 340}, center), Palette::Gold(), 170);
    RectTransform& wheel = Centered("Wheel", panel, {320, 320}, center);
    Rounded(wheel, Color::Rgb(255, 250, 240), 160);
    // What must turn with the wheel is its child: the prizes and the hub. The rim and the pointer
    // are children of the panel and stay still when this object is rotated.
    modal->wheel = &wheel.Owner();
    RectTransform& prizes = Centered("Prizes", &wheel.Owner(), {320, 320});
    modal->prizesPlace = &prizes.Owner();
    // One prize widget; the wheel copies it for every further prize.
    RectTransform& prize = Centered("Prize", &prizes.Owner(), {320, 320});
    // The prize's rectangle is as large as the wheel and has the same centre, with its parts set
    // off upwards. Rotating the whole prize about that centre therefore carries slice, icon and
    // text around together: after a quarter turn anticlockwise the slice at (0, 82) is at (-82,
    // 0).
    auto* widget = prize.Owner().AddComponent<UI::Modals::RoulettePrize>();
    widget->background = Rounded(Centered("Slice", &prize.Owner(), {92, 128}, {0, 82}), Color::Rgb(255, 120, 96), 26);
    RectTransform& icon = Centered("Icon", &prize.Owner(), {58, 58}, {0, 104});
    widget->icon = icon.Owner().AddComponent<engine::ui::Image>();
    widget->text = Label(&prize.Owner(), "Text", {110, 34}, {0, 52}, 22, Color::Rgb(255, 255, 255));
    Rounded(Centered("Hub", &wheel.Owner(), {70, 70}), Palette::Gold(), 35);
    Rounded(Centered("HubTop", &wheel.Owner(), {44, 44}), Color::Rgb(255, 236, 170), 22);
    // The pointer over the top of the wheel: a gold diamond on a dark one.
    RectTransform& pointerShadow = Centered("PointerShadow", panel, {40, 40}, center + glm::vec2(0, 172));
    Rounded(pointerShadow, Color::Rgb(130, 64, 40), 6);
    // A 45 degree turn makes the square a diamond. The gold one's half diagonal is about 21, so
    // from its centre at y = 272 its lower tip reaches to about 251, a little inside the wheel,
    // whose top edge is at 260.
    pointerShadow.Owner().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    RectTransform& pointer = Centered("Pointer", panel, {30, 30}, center + glm::vec2(0, 172));
    Rounded(pointer, Palette::Gold(), 5);
    pointer.Owner().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    modal->body->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({0, -size.y / 2 + 160});
}

// The common top half of the bonus windows, measured from the top edge: for a height of 640 the
// icon is at y = 190 and the amount at 80, for 560 at 150 and 40. The callers place everything
// below from the bottom edge, so a smaller height narrows the gap between the two halves.
template <class Modal>
Modal* BonusWindow(SceneObject& root, const std::string& titleKey, glm::vec2 size) {
    MakeWindowRoot(root);
    auto* modal = root.AddComponent<Modal>();
    SceneObject* panel = Panel(&root, size, {0, 10});
    TitleBand(panel, size.y, titleKey);
    IconOnGlow(panel, {0, size.y / 2 - 130}, 120, "boost_money_soft");
    modal->bonusAmountText = Label(panel, "Amount", {400, 64}, {0, size.y / 2 - 240}, 54, Color::Rgb(236, 150, 20));
    return modal;
}

// The two offers of a bonus window, side by side.
template <class Modal>
SceneObject* BonusOffers(Modal* modal, SceneObject* panel, float y) {
    // The y given is the centre of the button row in the panel. The amounts below it reach 71
    // units further down (58 + 13), which the caller has to leave free above its next widget.
    SceneObject* offers = &Centered("Offers", panel, {460, 110}, {0, y}).Owner();
    WindowButton ads = BigButton(offers, "ForAdvert", {200, 84}, {-108, 0}, Palette::Green(), "play", "");
    modal->adsButton = ads.button;
    // Both button labels are made without a key because they carry multipliers written by the
    // modal.
    modal->adsMultiplierText = ads.label;
    ads.label->SetFontSize(24);
    WindowButton hard = BigButton(offers, "ForGems", {200, 84}, {108, 0}, Palette::Blue(), "gem", "");
    modal->hardButton = hard.button;
    modal->hardMultiplierText = hard.label;
    hard.label->SetFontSize(24);
    // The price with its gem right behind the number, the pair centred under the button.
    SceneObject* priceRow = &Centered("PriceRow", offers, {200, 26}, {108, -58}).Owner();
    modal->hardPrice = Label(priceRow, "Price", {200, 26}, {0, 0}, 19, Palette::Muted());
    // Price and gem share the row's rectangle: the text is stretched over all of it, and the gem
    // is anchored to the middle of its left edge. The gem's position is thus counted from the
    // row's left end, not from its centre.
    RectTransform::Of(modal->hardPrice->Owner()).Stretch();
    RectTransform& gem = Centered("Gem", priceRow, {22, 22});
    gem.SetAnchors({0, 0.5f}, {0, 0.5f});
    auto* gemImage = gem.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*gemImage, "gem");
    gemImage->raycastTarget = false;
    auto* follow = gem.Owner().AddComponent<Default::FollowText>();
    // The follower needs both the text it watches and the image it places, so it is wired after
    // the two exist.
    follow->text = modal->hardPrice;
    follow->image = gemImage;
    follow->moveTextToCenter = true;
    modal->adsBonusAmount = Label(offers, "AdsAmount", {200, 26}, {-108, -58}, 19, Palette::Muted());
    // Returned so that a caller can show or hide both offers with their amounts as one; the
    // offline window does so, the new building window ignores it.
    return offers;
}

// With a height of 640 the bottom edge is at -320, and the rows from top to bottom are the clock
// note at 26, the bank bar at -20, the times at -58, the offers at -124, the collect button at
// -236 and the closing hint at -296.
void BuildOfflineWindow(SceneObject& root) {
    const glm::vec2 size{470, 640};
    auto* modal = BonusWindow<UI::Modals::BonusOfflineIncomeModal>(root, "Modal_OfflineIncome_Title", size);
    SceneObject* panel = root.FindChild("Panel");
    const float bottom = -size.y / 2;
    // Time away against the bank's capacity.
    SceneObject* bar = &Centered("Bank", panel, {360, 22}, {0, bottom + 300}).Owner();
    auto* track = Rounded(*bar->GetComponent<RectTransform>(), Color::Rgb(232, 226, 214), 11);
    (void)track;
    RectTransform& fill = Centered("Fill", bar, {360, 22});
    fill.Stretch();
    Rounded(fill, Palette::Gold(), 11);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = &fill;
    // The slider serves as a progress display, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // A slider that is not interactable takes its disabled colour. Making that equal to the normal
    // one keeps the bar from looking greyed out.
    slider->colors.disabled = slider->colors.normal;
    modal->timeProgress = slider;
    modal->timeCur = Label(panel, "TimeAway", {180, 28}, {-90, bottom + 262}, 20, Palette::Ink());
    modal->timeMax = Label(panel, "BankTime", {180, 28}, {90, bottom + 262}, 20, Palette::Muted());
    // Without a time host the device's clocks measured the absence: the player is told so.
    auto* deviceClock = Label(panel, "DeviceClockNote", {420, 26}, {0, bottom + 346}, 17, Color::Rgb(190, 90, 40),
                              "OfflineIncomeUnverifiedTime");
    modal->deviceClockItems.emplace_back(&deviceClock->Owner());

    SceneObject* offers = BonusOffers(modal, panel, bottom + 196);
    // The modal gets lists of objects to switch together instead of single pointers. The offers
    // and the waiting note share the centre bottom + 196, so their two lists must not be shown at
    // the same time.
    modal->onlineOnlyItems.emplace_back(offers);
    // While trusted time has not vouched for the absence: a note instead of the offers.
    SceneObject* waiting = &Centered("Waiting", panel, {420, 90}, {0, bottom + 196}).Owner();
    Rounded(*waiting->GetComponent<RectTransform>(), Color::Rgb(255, 236, 214), 20);
    Label(waiting, "Note", {400, 80}, {0, 0}, 21, Color::Rgb(190, 90, 40), "CloseHint");
    modal->offlineOnlyItems.emplace_back(waiting);

    WindowButton collect = BigButton(panel, "Collect", {250, 80}, {0, bottom + 84}, Palette::Gold(), "coin", "Modal_Claim");
    // Collecting and closing are one tap: this window has no cross in the corner, and the collect
    // button is wired as the close button.
    modal->closeButton = collect.button;
    modal->closeHint = Label(panel, "CloseHint", {420, 24}, {0, bottom + 24}, 17, Palette::Muted());
    // Listed with the offers, so hiding that list takes the collect button away too, while the
    // closing hint, which is in no list, stays.
    modal->onlineOnlyItems.emplace_back(&collect.button->Owner());
}

// The offline window's layout without the bank and the waiting state. With the bottom edge at -280
// the offers are at -84, their amounts end at -155 and the collect button begins at -170.
void BuildNewBuildingWindow(SceneObject& root) {
    const glm::vec2 size{470, 560};
    auto* modal = BonusWindow<UI::Modals::BonusNewBuildingModal>(root, "Modal_NewBuilding_Title", size);
    SceneObject* panel = root.FindChild("Panel");
    const float bottom = -size.y / 2;
    BonusOffers(modal, panel, bottom + 196);
    WindowButton collect = BigButton(panel, "Collect", {250, 80}, {0, bottom + 70}, Palette::Gold(), "coin", "Modal_Claim");
    modal->closeButton = collect.button;
}

void BuildMessageWindow(SceneObject& root) {
    // Uses the bare canvas rather than MakeWindowRoot, because a message must neither dim the
    // screen nor put a full-screen image over what lies beneath.
    Common::UiKit::MakeRootCanvas(root, 0);
    auto* modal = root.AddComponent<UI::Modals::MessageModal>();
    RectTransform& panel = Centered("Message", &root, {440, 104}, {0, 0});
    // Anchored to a fraction of the height, so it keeps its relative place on screens of other
    // shapes. On the 960 high reference screen it is centred 672 from the bottom, 192 above the
    // middle.
    panel.SetAnchors({0.5f, 0.7f}, {0.5f, 0.7f});
    auto* image = Rounded(panel, Color::Rgb(44, 48, 78, 0.94f), 26);
    image->raycastTarget = false;  // a message never blocks a tap
    // Sits on the panel above the image and both texts, giving the modal one handle for the
    // message as a whole.
    modal->uiBase = panel.Owner().AddComponent<engine::ui::CanvasGroup>();
    modal->messageTitle = Label(&panel.Owner(), "Title", {420, 40}, {0, 18}, 27, Color::Rgb(255, 226, 140));
    modal->messageBody = Label(&panel.Owner(), "Body", {420, 30}, {0, -24}, 19, Color::Rgb(220, 224, 240));
}

void BuildRateUsWindow(SceneObject& root) {
    const glm::vec2 size{440, 420};
    MakeWindowRoot(root);
    auto* modal = root.AddComponent<UI::Modals::RateUsModal>();
    SceneObject* panel = Panel(&root, size, {0, 10});
    TitleBand(panel, size.y, "RateUs_Title");
    for (int i = 0; i < 5; ++i) {
        // Centres run from -140 to 140 in steps of 70, symmetric about the panel's middle with
        // gaps of 12 between the 58 wide stars. They are plain images without buttons, so the
        // rating itself is not chosen here.
        RectTransform& star = Centered("Star", panel, {58, 58}, {-140.0f + 70.0f * static_cast<float>(i), 70});
        Common::UI::BoostIcons::Apply(*star.Owner().AddComponent<engine::ui::Image>(), "star");
    }
    Label(panel, "Body", {400, 60}, {0, -10}, 22, Palette::Ink(), "RateUs_Body");
    // Just the button pointer is kept from what BigButton returns, as the label has a fixed key
    // and there is no icon. The panel gets no corner cross, so Later is the way to decline.
    modal->rateButton = BigButton(panel, "Rate", {190, 78}, {100, -130}, Palette::Green(), "", "RateUs_Rate").button;
    modal->laterButton = BigButton(panel, "Later", {170, 78}, {-105, -130}, Color::Rgb(170, 170, 186), "", "RateUs_Later").button;
}

void BuildQuitConfirmWindow(SceneObject& root) {
    const glm::vec2 size{440, 330};
    MakeWindowRoot(root);
    auto* modal = root.AddComponent<UI::Modals::QuitConfirmModal>();
    SceneObject* panel = Panel(&root, size, {0, 10});
    TitleBand(panel, size.y, "Quit_Title");
    // The question may take several lines in its 400 × 90 box, unlike titles and button labels,
    // which are held to one line.
    Label(panel, "Body", {400, 90}, {0, 20}, 22, Palette::Ink(), "Quit_Body")->SetHorizontalOverflow(engine::ui::Text::Overflow::Wrap);
    modal->stayButton = BigButton(panel, "Stay", {190, 78}, {100, -95}, Palette::Green(), "", "Quit_Stay").button;
    modal->quitButton = BigButton(panel, "Quit", {170, 78}, {-105, -95}, Color::Rgb(170, 170, 186), "", "Quit_Leave").button;
}

// The canvas order of 990 puts the coins well above the HUD, whose order is 10. The layer holds
// one image per currency and one text, which the swarm component receives as its models.
void BuildSwarmLayer(SceneObject& root) {
    Common::UiKit::MakeRootCanvas(root, 990);
    auto* swarm = root.AddComponent<UI::Swarm>();
    auto coin = [&](const std::string& name, const std::string& icon) {
        SceneObject* o = engine::Current().CreateObject(name, &root, false);
        RectTransform& rect = RectTransform::Of(*o);
        // Anchored to the lower left corner, so positions are plain canvas coordinates from that
        // corner and are never negative on screen. The label below is anchored the same way.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({30, 30});
        auto* image = o->AddComponent<engine::ui::Image>();
        Common::UI::BoostIcons::Apply(*image, icon);
        image->raycastTarget = false;
        return image;
    };
    // The coins fly to the counters of the money bar.
    swarm->swarms.push_back({"Soft", coin("CoinSoft", "coin"), {0.16f, 0.955f}, 0.5f, {}});
    // The pairs are fractions of the screen and have to follow the HUD's counters. On the 540 ×
    // 960 reference, {0.16, 0.955} is about (86, 917), inside the soft pill, which spans x 16 to
    // 212 around y = 920; {0.84, 0.955} is its mirror image in the hard pill.
    swarm->swarms.push_back({"Hard", coin("CoinHard", "gem"), {0.84f, 0.955f}, 0.5f, {}});
    SceneObject* label = engine::Current().CreateObject("Label", &root, false);
    RectTransform& rect = RectTransform::Of(*label);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({240, 60});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    swarm->labelTemplate = text;
}

}  // namespace

// Hands over builders without building a window itself. The literal paths must match the ones the
// windows are requested by, since nothing here checks them against the modal types.
void RegisterWindowTemplates(engine::Engine& engine) {
    auto& assets = engine.GetAssets();
    RegisterBoostWindow<UI::Modals::BoostIncomeRateModal>(engine);
    RegisterBoostWindow<UI::Modals::BoostPassiveIncomeModal>(engine);
    RegisterBoostWindow<UI::Modals::BoostMoneyHardModal>(engine);
    assets.RegisterTemplate("UI/Modals/BoostRouletteModal", BuildRouletteWindow);
    assets.RegisterTemplate("UI/Modals/BonusOfflineIncomeModal", BuildOfflineWindow);
    assets.RegisterTemplate("UI/Modals/BonusNewBuildingModal", BuildNewBuildingWindow);
    assets.RegisterTemplate("UI/Modals/MessageModal", BuildMessageWindow);
    assets.RegisterTemplate("UI/Modals/RateUsModal", BuildRateUsWindow);
    assets.RegisterTemplate("UI/Modals/QuitConfirmModal", BuildQuitConfirmWindow);
    assets.RegisterTemplate("UI/Swarm", BuildSwarmLayer);
    RegisterSettingsWindow(engine);
    UI::Modals::BoostModals::Register();
}

}  // namespace content

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using namespace windows;

// A translucent pill with an icon and a rolling counter.
UI::Indicators::MoneyIndicator* MoneyPill(SceneObject* hud, const std::string& name, glm::vec2 anchor, glm::vec2 shift,
                                          const std::string& icon, Common::Currency currency) {
    RectTransform& pill = At(name, hud, anchor, {196, 54}, shift);
    // Neither the pill nor its icon takes raycasts, so a tap on a counter falls through to the tap
    // area and still pays.
    Rounded(pill, Color::Rgb(28, 34, 62, 0.62f), 27)->raycastTarget = false;
    RectTransform& iconRect = Centered("Icon", &pill.Owner(), {50, 50}, {-74, 0});
    auto* image = iconRect.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*image, icon);
    image->raycastTarget = false;
    pill.Owner().AddComponent<Common::UI::RectTransformNotchAdapter>()->directions = Common::UI::Down;
    auto* indicator = pill.Owner().AddComponent<UI::Indicators::MoneyIndicator>();
    indicator->currency = currency;
    indicator->text = Label(&pill.Owner(), "Amount", {136, 50}, {22, 1}, 30, Color::Rgb(255, 255, 255));
    return indicator;
}

// A round boost button with its icon and a small caption.
UI::Boosts::BoostButton* BoostButtonAt(SceneObject* hud, const std::string& boostName, glm::vec2 shift, Color color) {
    // Anchored to the middle of the right edge. At x = -64 the 92 wide button keeps 18 units from
    // that edge, while its 128 wide caption reaches exactly to it, so a wider caption would need a
    // larger shift.
    RectTransform& rect = At(boostName, hud, {1, 0.5f}, {92, 92}, shift);
    Rounded(Centered("Lip", &rect.Owner(), {92, 92}, {0, -5}), Color{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1}, 46);
    auto* face = Rounded(Centered("Face", &rect.Owner(), {92, 92}), color, 46);
    auto* button = rect.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    auto* boost = rect.Owner().AddComponent<UI::Boosts::BoostButton>();
    boost->boostName = boostName;
    boost->face = face;
    RectTransform& icon = Centered("Icon", &rect.Owner(), {62, 62}, {0, 4});
    // No picture is applied here, unlike the padlock below: the component gets the boost's name
    // and this image instead.
    boost->icon = icon.Owner().AddComponent<engine::ui::Image>();
    boost->icon->raycastTarget = false;
    // A padlock on the corner while the boost would give nothing yet.
    RectTransform& mark = Centered("Locked", &rect.Owner(), {40, 40}, {-32, 32});
    Rounded(mark, Color::Rgb(255, 250, 240), 20)->raycastTarget = false;
    RectTransform& lock = Centered("Lock", &mark.Owner(), {30, 30});
    auto* lockImage = lock.Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*lockImage, "lock");
    lockImage->raycastTarget = false;
    mark.Owner().SetActive(false);
    boost->unavailableMark = &mark.Owner();
    RectTransform& caption = Centered("Caption", &rect.Owner(), {128, 30}, {0, -52});
    Rounded(caption, Color::Rgb(28, 34, 62, 0.7f), 15)->raycastTarget = false;
    boost->title = Label(&caption.Owner(), "Title", {124, 28}, {0, 1}, 16, Color::Rgb(255, 255, 255));
    return boost;
}

// A timed boost's button also shows the queue of timed boosts (small icons beside it, the time left
// above it) and steps aside for the rest of its advert cooldown once the queue has run out.
void TemporalBoostWidgets(UI::Boosts::BoostButton& button) {
    // Expects a finished button from BoostButtonAt, because it reads the name and the icon set
    // there.
    SceneObject* owner = &button.Owner();
    owner->AddComponent<UI::Boosts::TemporalBoostCooldown>();
    auto* indicator = owner->AddComponent<UI::Boosts::TemporalBoostIndicator>();
    indicator->boostName = button.boostName;
    // The button's own icon is the first entry and the loop adds two, so three queued boosts can
    // be shown. The small ones stand left of the button at y = 6 and -28.
    indicator->icons.emplace_back(button.icon);
    for (int i = 1; i < 3; ++i) {
        // The indicator switches these on and off as the queue grows and shrinks.
        RectTransform& icon = Centered("Queued" + std::to_string(i), owner, {30, 30}, {-60, 40 - i * 34.0f});
        auto* image = icon.Owner().AddComponent<engine::ui::Image>();
        image->raycastTarget = false;
        indicator->icons.emplace_back(image);
    }
    RectTransform& timerUI = Centered("Timer", owner, {96, 28}, {0, 58});
    Rounded(timerUI, Color::Rgb(255, 226, 140), 14)->raycastTarget = false;
    indicator->timerUI = &timerUI.Owner();
    indicator->timer = Label(&timerUI.Owner(), "Time", {92, 26}, {0, 1}, 17, Color::Rgb(60, 40, 20));
    // Kept last, so that this first evaluation finds the icons, the timer and its parent already
    // wired.
    indicator->Evaluate({});
}

}  // namespace

engine::SceneObject* BuildMoneyHud(engine::Scene& scene) {
    SceneObject* hud = scene.CreateObject("MoneyHud");
    Common::UiKit::MakeRootCanvas(*hud, 10);

    // Taps anywhere on the building's view pay the tap increment.
    SceneObject* tapArea = engine::Current().CreateObject("TapArea", hud);
    // Made before the other HUD widgets and stretched over the whole canvas, so buttons created
    // later lie over it and get their taps first.
    RectTransform::Of(*tapArea).Stretch();
    // Fully transparent, yet needed: the image is what a tap hits, and without it the area would
    // receive none.
    tapArea->AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 0};
    tapArea->AddComponent<UI::MoneySoftAdder>();

    MoneyPill(hud, "Soft", {0, 1}, {114, -40}, "coin", Common::Currency::Soft);
    // The gear between the two counters opens the settings.
    RectTransform& gear = At("Settings", hud, {0.5f, 1}, {54, 54}, {0, -40});
    Rounded(Centered("Lip", &gear.Owner(), {54, 54}, {0, -4}), Color::Rgb(20, 24, 48, 0.55f), 27)->raycastTarget = false;
    auto* gearFace = Rounded(Centered("Face", &gear.Owner(), {54, 54}), Color::Rgb(28, 34, 62, 0.7f), 27);
    auto* gearIcon = Centered("Icon", &gearFace->Owner(), {34, 34}).Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*gearIcon, "gear");
    gearIcon->raycastTarget = false;
    // The button sits on the parent while the face is its target graphic and the part left open to
    // taps; lip and icon are taken out of raycasting.
    gear.Owner().AddComponent<engine::ui::Button>()->targetGraphic = gearFace;
    gear.Owner().AddComponent<UI::SettingsButton>();
    MoneyPill(hud, "Hard", {1, 1}, {-114, -40}, "gem", Common::Currency::Hard);
    RectTransform& flow = At("IncomePerSecond", hud, {0, 1}, {190, 28}, {126, -82});
    auto* flowIndicator = flow.Owner().AddComponent<UI::Indicators::MoneySoftFlowIndicator>();
    flowIndicator->text = Label(&flow.Owner(), "Text", {190, 28}, {0, 0}, 20, Color::Rgb(40, 70, 40));

    // Offline income waiting for trusted time: a red sign by the counter; a tap opens the bonus.
    RectTransform& warning = At("OfflineWarning", hud, {0, 1}, {44, 44}, {238, -40});
    auto* warningIndicator = warning.Owner().AddComponent<UI::Indicators::OfflineWarningIndicator>();
    // The sign is a child of the object that carries the indicator. Hiding the sign thus leaves
    // the indicator itself active and able to show it again.
    SceneObject* sign = &Centered("Sign", &warning.Owner(), {44, 44}).Owner();
    auto* signFace = Rounded(*sign->GetComponent<RectTransform>(), Color::Rgb(236, 84, 76), 22);
    // Made without a text key, so no localizing component is there to replace the mark.
    Label(sign, "Mark", {44, 44}, {0, 1}, 30, Color::Rgb(255, 255, 255))->SetText("!");
    auto* signButton = sign->AddComponent<engine::ui::Button>();
    signButton->targetGraphic = signFace;
    warningIndicator->offlineImage = sign;
    warningIndicator->button = signButton;

    // The building's completion under the counters.
    RectTransform& progress = At("BuildingProgress", hud, {0.5f, 1}, {300, 64}, {0, -124});
    Rounded(progress, Color::Rgb(28, 34, 62, 0.55f), 20)->raycastTarget = false;
    auto* progressIndicator = progress.Owner().AddComponent<UI::Indicators::BuildingProgressIndicator>();
    // Name and percentage share one line without overlapping: the name covers x from -136 to 64
    // and the percentage from 64 to 144.
    progressIndicator->buildingName = Label(&progress.Owner(), "Name", {200, 26}, {-36, 14}, 19, Color::Rgb(255, 255, 255));
    progressIndicator->progressText = Label(&progress.Owner(), "Percent", {80, 26}, {104, 14}, 19, Color::Rgb(255, 226, 140));
    SceneObject* bar = &Centered("Bar", &progress.Owner(), {272, 14}, {0, -14}).Owner();
    Rounded(*bar->GetComponent<RectTransform>(), Color::Rgb(12, 14, 30, 0.6f), 7);
    RectTransform& fill = Centered("Fill", bar, {272, 14});
    fill.Stretch();
    fill.SetPivot({0, 0.5f});  // grows from the left
    auto* fillBar = bar->AddComponent<Default::SlicedProgressBar>();
    fillBar->FillImage = Rounded(fill, Color::Rgb(120, 220, 110), 7);
    // Comes after FillImage is assigned, so the bar has an image to empty and does not start out
    // full.
    fillBar->SetFillAmount(0);
    progressIndicator->progressFill = fillBar;

    // Boosts down the right edge.
    TemporalBoostWidgets(*BoostButtonAt(hud, "IncomeRate", {-64, 170}, Color::Rgb(72, 188, 108)));
    // The column goes down in steps of 130. A caption ends 67 below its button's centre and the
    // next button begins 84 below it, which leaves 17 units free. The queue and timer widgets are
    // added to IncomeRate alone.
    BoostButtonAt(hud, "TimeMachine", {-64, 40}, Color::Rgb(140, 96, 230));
    BoostButtonAt(hud, "Roulette", {-64, -90}, Color::Rgb(255, 150, 60));
    BoostButtonAt(hud, "MoneyHard", {-64, -220}, Color::Rgb(74, 140, 240));

    hud->AddComponent<UI::Indicators::MoneyHud>()->buildingProgress = progressIndicator;
    hud->AddComponent<UI::Modals::RateUsPrompter>();
    // The coin layer lives for the whole run; reading it makes it.
    UI::Swarm::Instance();
    // The caller gets the tap area rather than the HUD's root, which remains reachable as its
    // parent.
    return tapArea;
}

}  // namespace content
