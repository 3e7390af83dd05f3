/*
 * Ties one element of a building to its row and sells its steps. Init stores the element and the
 * building's name, listens to the progress and fills the row; later events of the progress refresh
 * the texts, the buttons and interactable_, then tell the body to sort or count again. While the
 * buy button is held, SetBuy has the base's repeat routine call BuySoft, whose placed steps come
 * back through OnStepChanged. The flags holding_, buying_ and holdEnded_ tie a release to the
 * purchase it may interrupt.
 */
#include "ui/menu/menu_body_row_element.h"
#include "engine/audio/audio.h"

#include <cstdio>

#include "economy/purchase.h"
#include "data/balance.h"
#include "data/buildings.h"
#include "data/element.h"
#include "data/elements.h"
#include "data/progress.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/engine.h"
#include "framework/extensions.h"
#include "gameplay/building.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/money/swarm.h"
#include "ui/widgets/boost_icons.h"

namespace UI::Menu {

namespace {

// Falls back to the mock entry when there is no balance or no element, so callers can use the
// reference without a check.
const Data::Balance::ElementBalance& ElementBalanceOf(std::string_view building, const Data::Element* element) {
    const Data::Balance* balance = Data::Balance::Instance();
    if (!balance || !element) return Data::Balance::ElementBalance::Mock();
    return (*balance)[building][element];
}

// Fifteen significant digits: the sum of many prices without the binary noise of its last digits
// (18.75, not 18.749999999999996), yet exact enough to check against the prices.
std::string Readable(double value) {
    // Fifteen digits with sign, point and a three-digit exponent come to 22 characters plus the
    // terminator, so 40 is enough for any double.
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

// Null when the row has no body or sits in a body of another kind.
MenuBodyElements* MenuBodyRowElement::GetMenuBodyElements() const {
    return dynamic_cast<MenuBodyElements*>(GetMenuBody());
}

// Without a progress or an element the reward counts as unclaimed.
bool MenuBodyRowElement::IsRewardClaimed() const {
    const Data::Progress* p = Data::Progress::Instance();
    return p && element_ && p->GetElementRewardStatus(buildingName_, element_);
}

const std::string& MenuBodyRowElement::BuildingName() const { return buildingName_; }

double MenuBodyRowElement::ElementPriceAt(int step) const { return ElementBalanceOf(buildingName_, element_).GetPrice(step); }

// The base comes first because the refreshes below reach the body through it. The element and the
// building's name must be set before the listeners and before the step is read, since both serve
// as the key into the progress.
void MenuBodyRowElement::Init(MenuBody& body, Gameplay::Building* building, const Data::Element* element) {
    MenuBodyRow::Init(body, building);
    element_ = element;
    buildingName_ = building ? building->Owner().Name() : std::string();
    if (element) Owner().SetName(element->Name());

    if (Data::Progress* p = Data::Progress::Instance()) {
        // The progress reports changes of other elements and buildings too, so the handlers
        // compare both: the building's name alone would match its other rows.
        p->OnElementStepChanged.Add(this, [this](const std::string& b, const Data::Element* e, int step) { OnStepChanged(b, e, step); });
        // A level changes the income but not the price, which is looked up by step alone, so the
        // price part is left as it is.
        p->OnElementLevelChanged.Add(this, [this](const std::string& b, const Data::Element* e, int) {
            if (e == element_ && b == buildingName_) UpdateProgressInfo();
        });
        p->OnElementRewardStatusChanged.Add(this, [this](const std::string& b, const Data::Element* e, bool) {
            if (e == element_ && b == buildingName_) UpdateAllInfo();
        });
        // Steps are priced in soft money, so a change of another currency cannot alter what the
        // row can afford.
        p->OnMoneyChanged.Add(this, [this](Common::Currency currency, double) {
            if (currency == Common::Currency::Soft) UpdatePriceInfo();
        });
        currentStep_ = p->GetElementStep(buildingName_, element);
    }
    if (engine::ui::Button* claim = claimRewardButton.Get()) {
        claim->OnClick.Clear();
        claim->OnClick.Add(this, [this] { ClaimReward(); });
    }
    // Without a building the total is 0, and a row at step 0 then counts as complete (0 >= 0).
    stepsCount_ = building ? building->GetStepsCount(element) : 0;
    if (rewardValue.Currency != Common::Currency::Hard)
        engine::Log::Warning("Element row [" + (element ? element->Name() : std::string("?")) +
                             "]: the completion reward is set in another currency than hard money; it is paid in hard money");

    if (engine::ui::Image* image = icon.Get()) ShowIcon(*image);
    if (engine::ui::Text* text = title.Get(); text && element) {
        if (auto* localized = text->Owner().GetComponent<Movrelle::LocalizeText>()) localized->SetID(element->Name());
        else text->SetText(element->Name());
    }
    if (Common::UI::HoldableButton* button = buySoft.Get()) {
        // Clearing drops whatever listened to the button before, so a second Init does not make
        // one press start two holds.
        button->OnHold.Clear();
        button->OnHold.Add(this, [this](bool held) { SetBuy(held); });
        button->OnHold.Add(this, [this](bool held) {
            if (engine::Animator* a = iconAnimator.Get()) {
                a->SetBool("IsHolding", held);
                a->SetTrigger("Update");
            }
        });
    }
    UpdateProgressInfo();
    UpdatePriceInfo();
}

void MenuBodyRowElement::ShowIcon(engine::ui::Image& image) const {
    // The element's colour in this building picks the icon: a colourable one tinted with it, or the
    // multicolour one, untinted, for a colour that is (nearly) transparent.
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[buildingName_] : nullptr;
    const auto* elementInfo = info && element_ ? (*info)[element_] : nullptr;
    // An element missing from the catalogue gets alpha 0 and so takes the same path as a
    // transparent colour.
    const Common::Color color = elementInfo ? elementInfo->Color() : Common::Color{1, 1, 1, 0};
    bool colorable = false;
    const Data::Elements* elements = Data::Elements::Instance();
    if (elements) Common::UI::BoostIcons::Apply(image, elements->GetIcon(color, colorable));
    // The colour's alpha serves to choose the icon and is not carried into the tint, which is
    // opaque in both cases.
    image.color = colorable ? engine::Color{color.r, color.g, color.b, 1} : engine::Color{1, 1, 1, 1};
}

void MenuBodyRowElement::OnStepChanged(const std::string& building, const Data::Element* element, int step) {
    if (element != element_ || building != buildingName_) return;
    currentStep_ = step;
    UpdateProgressInfo();
    // The price, the button's state and the badge follow the step at once: a purchase pays before it
    // places its steps, so waiting for the next change of money would show the old price meanwhile.
    UpdatePriceInfo();
}

// Shows the cached step, so currentStep_ must be updated before the call. The level is read afresh
// from the progress.
void MenuBodyRowElement::UpdateProgressInfo() {
    if (engine::ui::Text* label = count.Get()) label->SetText(std::to_string(currentStep_) + "/" + std::to_string(stepsCount_));
    if (engine::ui::Slider* slider = progress.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(stepsCount_));
        slider->SetValue(static_cast<float>(currentStep_), false);
    }
    if (element_) {
        const Data::Progress* p = Data::Progress::Instance();
        const int level = p ? p->GetElementLevel(buildingName_, element_) : 0;
        const double perStep = ElementBalanceOf(buildingName_, element_).Profit().GetValue(level);
        // Income is linear in the steps: at 2.5 per step with 4 steps built the row shows 10 per
        // second, and the change is 2.5 * 5 - 10 = +2.5.
        const double now = perStep * currentStep_;
        if (engine::ui::Text* label = profit.Get()) label->SetText(Common::Extensions::ToPostfixNotationPerSecond(now, false));
        if (engine::ui::Text* label = profitChange.Get())
            label->SetText("+" + Common::Extensions::ToPostfixNotationPerSecond(perStep * (currentStep_ + 1) - now, false));
    }
    // The order depends on being done and on the price of the first step. Progress short of done
    // changes neither, so the body is not sorted for it.
    if (IsDone())
        if (MenuBody* body = GetMenuBody()) body->Sort();
}

// Derives everything that depends on price, money or completion in one pass, so it can be called
// again at any time. Without an element it leaves the row untouched, interactable_ included.
void MenuBodyRowElement::UpdatePriceInfo() {
    if (!element_) return;
    // Steps are indexed from 0, so the number built is also the index of the next one: with 3
    // built, steps 0 to 2 are paid and price 3 is due.
    buyPrice_ = ElementPriceAt(currentStep_);
    if (engine::ui::Text* label = buyPrice.Get()) label->SetText(Common::Extensions::ToPostfixNotation(buyPrice_, false));
    const bool complete = IsComplete();
    for (const auto& o : vacantUI)
        if (engine::SceneObject* object = o.Get()) object->SetActive(!complete);
    for (const auto& o : finishedUI)
        if (engine::SceneObject* object = o.Get()) object->SetActive(complete);
    // The profit icon and the reward's text are refreshed inside this block, so a template without
    // a claim button keeps them as designed.
    if (engine::ui::Button* claim = claimRewardButton.Get()) {
        claim->Owner().SetActive(complete && !IsRewardClaimed());
        if (engine::SceneObject* o = profitIcon.Get()) o->SetActive(!IsRewardClaimed());
        if (engine::ui::Text* text = rewardText.Get()) text->SetText(std::to_string(rewardValue.Count));
    }
    if (engine::SceneObject* o = profitContent.Get()) o->SetActive(!complete);
    if (engine::SceneObject* o = rewardContent.Get()) o->SetActive(complete && !IsRewardClaimed());

    // Reset first, so a row without a buy button never counts as offering an action.
    interactable_ = false;
    if (Common::UI::HoldableButton* button = buySoft.Get()) {
        button->Owner().SetActive(!complete);
        const Data::Progress* p = Data::Progress::Instance();
        button->SetInteractable(p && p->IsEnoughMoney(Common::Currency::Soft, buyPrice_));
        // Must follow SetActive: a complete row hides its button and offers nothing, even when the
        // money would cover buyPrice_.
        interactable_ = button->Owner().ActiveSelf() && button->Interactable();
    }
    // Comes last, because the body has to find the final interactable_ of this row.
    if (MenuBody* body = GetMenuBody()) body->CheckInteractables();
}

// The answer goes back to the repeat routine, where false starts the ramp again. Steps placed in
// part still count as success.
bool MenuBodyRowElement::BuySoft(int stepsAsked) {
    Gameplay::Building* building = CurrentBuilding();
    Data::Progress* p = Data::Progress::Instance();
    if (!building || !p || !element_ || stepsAsked <= 0) return false;
    // Placing the last step hides the button, which ends the hold in the middle of this purchase.
    const auto place = [&](int steps) {
        // Marks the time in which a release may arrive from inside AddSteps; SetBuy then leaves
        // the report to the end of BuySoft.
        buying_ = true;
        const int placed = building->AddSteps(element_, steps, true, true);
        buying_ = false;
        return placed;
    };
    const auto report = Gameplay::Purchase::BuySteps(*p, buildingName_, element_, stepsAsked, place);
    if (report && report->placed > 0) {
        // The first purchase of a hold sounds in full, the repeats as soft ticks.
        engine::Audio::Play(holdSteps_ == 0 ? "purchase" : "hold");
        if (IsComplete()) engine::Audio::Play("element_done");
        // Added after the sounds, since a total of 0 is what marks the first purchase of the hold.
        holdSteps_ += report->placed;
        holdPaid_ += report->paid;
    }
    // A hold that ended during the purchase is reported here, with that purchase included: 12
    // steps before and 3 in the last call give 15, not 12.
    if (holdEnded_) ReportHold();
    return report && report->placed > 0;
}

// Lowers the flag first, so a hold is reported once. The totals stay readable until the next hold
// begins; a hold that placed nothing logs nothing.
void MenuBodyRowElement::ReportHold() {
    holdEnded_ = false;
    if (holdSteps_ > 0)
        engine::Log::Info("[" + (element_ ? element_->Name() : std::string("?")) + "] hold ended: " + std::to_string(holdSteps_) +
                          " steps placed for " + Readable(holdPaid_) + " soft");
}

void MenuBodyRowElement::SetBuy(bool held) {
    if (held) {
        // A repeated press signal during a hold keeps the totals and merely sets the repeat anew.
        if (!holding_) {
            holdSteps_ = 0;
            holdPaid_ = 0;
        }
        holding_ = true;
        SetRepeat([this](int steps) { return BuySoft(steps); });
        return;
    }
    SetRepeat({});
    // A release can come without a hold, for example from a button that was disabled; there is
    // nothing to report then.
    if (!holding_) return;
    holding_ = false;
    holdEnded_ = true;
    if (!buying_) ReportHold();
}

void MenuBodyRowElement::ClaimReward() {
    Data::Progress* p = Data::Progress::Instance();
    // The status is read from the progress and not from the buttons, so a second click on the same
    // reward pays nothing.
    if (!p || !element_ || !IsComplete() || p->GetElementRewardStatus(buildingName_, element_)) return;
    // Where the coins of the reward's currency burst from: the profit icon, or the row.
    engine::SceneObject* from = profitIcon ? profitIcon.Get() : &Owner();
    if (auto* rect = from->GetComponent<engine::ui::RectTransform>(); rect && UI::Swarm::IsInstanced()) {
        const glm::vec2 screen = engine::Current().Ui().ScreenSize();
        UI::CoinSwarm::Description description;
        description.positionNormalized = screen.x > 0 && screen.y > 0 ? rect->ScreenRect().Center() / screen : glm::vec2(0.5f);
        description.amount = rewardValue.Count;
        description.big = false;
        UI::Swarm::Instance()->Spawn(rewardValue.Currency, description);
    }
    // Marked as claimed before the money is added, so a claim made in response to the payment
    // stops at the check above.
    p->SetElementRewardStatus(buildingName_, element_, true);
    p->AddMoney(Common::Currency::Hard, rewardValue.Count);
    engine::Log::Info("[" + element_->Name() + "] is Done! Try to add " + std::to_string(rewardValue.Count) + " HardCoin as a reward");
    UpdateProgressInfo();
    UpdatePriceInfo();
    if (MenuBodyElements* body = GetMenuBodyElements()) body->OnLayoutChanged();
}

// Negative puts left first. Being done outweighs price: a done row at 10 sorts after an open one
// at 500.
int MenuBodyRowElement::Compare(const MenuBodyRowElement& left, const MenuBodyRowElement& right) {
    const bool leftDone = left.IsDone(), rightDone = right.IsDone();
    if (leftDone != rightDone) return leftDone ? 1 : -1;
    // The first step's price does not depend on progress, so a row keeps its place while its steps
    // are bought.
    const double a = ElementBalanceOf(left.buildingName_, left.element_).GetPrice(0);
    // Looked up in the left row's building as well, so both rows must belong to the same building.
    const double b = ElementBalanceOf(left.buildingName_, right.element_).GetPrice(0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void MenuBodyRowElement::OnEnable() {
    MenuBodyRow::OnEnable();
    // Skips a row not yet given an element, and a done one, whose refresh would make the body sort
    // at each enabling.
    if (element_ && !IsDone()) UpdateAllInfo();
}

}  // namespace UI::Menu
