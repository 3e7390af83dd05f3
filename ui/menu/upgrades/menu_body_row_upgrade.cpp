/*
 * Drives one upgrade row from a Gameplay::UpgradeTrack, which supplies level, level count, price
 * and quote. Either Init picks the entity, InitCommon builds the track and wires the buttons, and
 * UpdateProgressInfo then redraws the whole row from the cached level. A purchase does not write
 * that cached level: it goes through the track, and the progress events bring the new level back
 * through OnLevelChanged or OnElementLevelChanged. Money, built steps and a language change redraw
 * the row as well. Each redraw ends by asking the body to count its purchasable rows again.
 */
#include "ui/menu/upgrades/menu_body_row_upgrade.h"

#include "framework/player_settings.h"

#include <cmath>
#include <cstdio>

#include "data/buildings.h"
#include "engine/audio/audio.h"
#include "data/element.h"
#include "data/progress.h"
#include "framework/extensions.h"
#include "framework/number_format.h"
#include "gameplay/building.h"
#include "economy/ads_wrapper.h"
#include "framework/localize_text.h"
#include "framework/localizator.h"
#include "ui/menu/menu_body.h"
#include "ui/widgets/boost_icons.h"

namespace UI::Menu {

namespace {

// The advert place that analytics sees for upgrades.
constexpr const char* advertPlace = "upgrade";

// The string does three jobs: the scene object's name, the info's name and the localisation key of
// the title. The empty string after the switch is for a value outside the three cases.
std::string EntityName(Gameplay::UpgradeEntity entity) {
    switch (entity) {
    case Gameplay::UpgradeEntity::MoneySoftIncrement: return "MoneySoftIncrement";
    case Gameplay::UpgradeEntity::BankTime: return "BankTime";
    case Gameplay::UpgradeEntity::Element: return "Element";
    }
    return "";
}

std::string Money(double x) { return Common::Extensions::ToPostfixNotationFine(x, false); }

std::string MoneyPerSecond(double x) { return Money(x) + "/" + Movrelle::Localizator::ToLocalized("Second"); }

}  // namespace

// ValidateEntityInfos sizes its table by this list's length and indexes it by the entity's numeric
// value, so the values have to run from 0 without gaps. A new entity needs an entry here and a
// case in EntityName.
const std::vector<Gameplay::UpgradeEntity>& MenuBodyRowUpgrade::UpgradeEntities() {
    static const std::vector<UpgradeEntity> all = {UpgradeEntity::MoneySoftIncrement, UpgradeEntity::BankTime,
                                                   UpgradeEntity::Element};
    return all;
}

void MenuBodyRowUpgrade::ValidateEntityInfos() {
    // Resizing keeps the icons the template has set and adds blank infos for missing entries; the
    // loop then overwrites just the names.
    upgradeEntityInfos.resize(UpgradeEntities().size());
    for (UpgradeEntity entity : UpgradeEntities()) upgradeEntityInfos[static_cast<size_t>(entity)].name = EntityName(entity);
}

const MenuBodyRowUpgrade::UpgradeEntityInfo* MenuBodyRowUpgrade::EntityInfo() const {
    const auto index = static_cast<size_t>(upgradeEntity_);
    // Null when the template's table is too short for this entity; callers then leave the icon as
    // it is and hide the currency icon.
    return index < upgradeEntityInfos.size() ? &upgradeEntityInfos[index] : nullptr;
}

// A row without a track, that is before Init, counts as locked.
bool MenuBodyRowUpgrade::IsLocked() const { return !track_ || track_->IsLocked(); }

// Reads the progress afresh, unlike CurrentLevel, which returns the cached value. Gives 0 for a
// row without an element.
int MenuBodyRowUpgrade::ElementLevel() const {
    const Data::Progress* progress = Data::Progress::Instance();
    return progress && element_ ? progress->GetElementLevel(buildingName_, element_) : 0;
}

// For the tap reward and the bank time. Anything but BankTime is wired to the tap reward's event,
// so element rows have to use the other overload, which also sets element_.
void MenuBodyRowUpgrade::Init(MenuBody& body, Gameplay::Building* building, UpgradeEntity entity) {
    upgradeEntity_ = entity;
    Owner().SetName(EntityName(entity));
    InitCommon(body, building);
    if (Data::Progress* progress = Data::Progress::Instance()) {
        auto& changed = entity == UpgradeEntity::BankTime ? progress->OnBankTimeLevelChanged
                                                          : progress->OnMoneySoftIncrementLevelChanged;
        changed.Add(this, [this](int newLevel) { OnLevelChanged(newLevel); });
    }
}

void MenuBodyRowUpgrade::Init(MenuBody& body, Gameplay::Building* building, const Data::Element* element) {
    // Entity and element are set before InitCommon, which chooses the track, icon and title by
    // them.
    upgradeEntity_ = UpgradeEntity::Element;
    element_ = element;
    if (element) Owner().SetName(element->Name());
    InitCommon(body, building);
    if (Data::Progress* progress = Data::Progress::Instance()) {
        // This event is raised for elements of other rows too, so the handler filters by building
        // and element.
        progress->OnElementLevelChanged.Add(this, [this](const std::string& b, const Data::Element* e, int newLevel) {
            OnElementLevelChanged(b, e, newLevel);
        });
        // The first built step unlocks the row, and every step changes what a level is worth.
        progress->OnElementStepChanged.Add(this, [this](const std::string& b, const Data::Element* e, int) {
            if (e == element_ && b == buildingName_) UpdateProgressInfo();
        });
    }
}

// The order matters: the building name goes into the track, the track gives the level and the
// level count, and the closing UpdateProgressInfo needs all of them as well as the button's own
// colours.
void MenuBodyRowUpgrade::InitCommon(MenuBody& body, Gameplay::Building* building) {
    MenuBodyRow::Init(body, building);
    ValidateEntityInfos();
    buildingName_ = building ? building->Owner().Name() : std::string();
    if (upgradeEntity_ == UpgradeEntity::Element)
        track_.emplace(buildingName_, element_);
    else
        track_.emplace(upgradeEntity_, buildingName_);
    if (Data::Progress* progress = Data::Progress::Instance()) {
        progress->OnMoneyChanged.Add(this, [this](Common::Currency currency, double) {
            // Rows are priced in soft money, so changes of other currencies are ignored.
            if (currency == Common::Currency::Soft) UpdateProgressInfo();
        });
    }
    // The value texts carry units in the player's language.
    Movrelle::Localizator::OnLanguageChanged.Add(this, [this] {
        // The quote is the same after a change of language, so ShowValues would return early and
        // leave the old units standing unless this flag is dropped.
        shownValues_ = false;
        UpdateProgressInfo();
    });
    CalcLevel();
    CalcLevelsCount();

    const UpgradeEntityInfo* info = EntityInfo();
    if (engine::ui::Image* image = icon.Get()) {
        if (upgradeEntity_ == UpgradeEntity::Element) {
            // The element's colour in this building, as on the element rows.
            const Data::Buildings* catalogue = Data::Buildings::Instance();
            const Data::Buildings::BuildingInfo* building = catalogue ? (*catalogue)[buildingName_] : nullptr;
            const auto* elementInfo = building ? (*building)[element_] : nullptr;
            image->ClearSprite();
            // An alpha of 0.1 or less counts as no colour and gives a white icon. Above that the
            // colour is drawn opaque: an alpha of 0.5 still ends up as 1.
            if (elementInfo && elementInfo->Color().a > 0.1f) {
                const Common::Color& c = elementInfo->Color();
                image->color = engine::Color{c.r, c.g, c.b, 1};
            } else {
                image->color = engine::Color{1, 1, 1, 1};
            }
        } else if (info && !info->icon.empty()) {
            Common::UI::BoostIcons::Apply(*image, info->icon);
            image->color = engine::Color{1, 1, 1, 1};
        }
    }
    if (engine::ui::Text* text = title.Get()) {
        const std::string key = upgradeEntity_ == UpgradeEntity::Element ? (element_ ? element_->Name() : std::string())
                                                                          : EntityName(upgradeEntity_);
        // With a LocalizeText on the object the key is handed over to it; without one the raw key
        // itself becomes the title.
        if (auto* localized = text->Owner().GetComponent<Movrelle::LocalizeText>()) localized->SetID(key);
        else text->SetText(key);
    }
    if (engine::ui::Image* currency = upgradeCurrencyIcon.Get()) {
        const bool shown = info && !info->currencyIcon.empty();
        if (shown) Common::UI::BoostIcons::Apply(*currency, info->currencyIcon);
        currency->Owner().SetActive(shown);
    }
    // Taken before the first UpdateProgressInfo, because ShowAffordable paints over both colours
    // and needs these to restore them.
    if (engine::ui::Graphic* face = buySoftFace.Get()) faceColor_ = face->color;
    if (engine::ui::Graphic* lip = buySoftLip.Get()) lipColor_ = lip->color;
    if (engine::ui::Button* button = buySoft.Get()) {
        // Whatever handlers the button already holds are dropped, so one press makes one purchase
        // attempt.
        button->OnClick.Clear();
        button->OnClick.Add(this, [this] { OnBuySoft(); });
    }
    if (engine::ui::Button* button = buyAds.Get()) {
        button->OnClick.Clear();
        button->OnClick.Add(this, [this] { OnBuyAds(); });
    }
    UpdateProgressInfo();
}

void MenuBodyRowUpgrade::CalcLevel() { currentLevel_ = track_ ? track_->CalcLevel() : 0; }

void MenuBodyRowUpgrade::CalcLevelsCount() { levelsCount_ = track_ ? track_->CalcLevelsCount() : 0; }

// Prices the level after the cached currentLevel_, so CalcLevel or a level event has to have set
// that first.
double MenuBodyRowUpgrade::CalcPrice() const { return track_ ? track_->CalcPrice(currentLevel_) : 0; }

double MenuBodyRowUpgrade::CalcPriceInitial() const { return track_ ? track_->CalcPriceInitial() : 0; }

void MenuBodyRowUpgrade::SetShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& o : objects)
        if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}

// Redraws everything from the cached level and level count. It first lays the row out as unlocked,
// then lets ShowLocked override that for elements, and reports to the body last, when
// interactable_ is final.
void MenuBodyRowUpgrade::UpdateProgressInfo() {
    const bool complete = IsComplete();
    if (engine::ui::Text* text = level.Get())
        text->SetText(std::to_string(currentLevel_) + " " + Movrelle::Localizator::ToLocalized("Level"));
    // Cleared first, so a row without a soft button never counts as offering a purchase.
    interactable_ = false;
    SetShown(completeVisible, complete);
    SetShown(incompleteVisible, !complete);
    SetShown(lockedVisible, false);
    for (const auto& g : fadingObjects)
        if (engine::ui::Graphic* graphic = g.Get()) graphic->color.a = 1;

    if (engine::ui::Slider* slider = progress.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(levelsCount_));
        slider->SetValue(static_cast<float>(currentLevel_), false);
    }

    buyPrice_ = CalcPrice();
    if (engine::ui::Text* text = buyPrice.Get()) text->SetText(Common::Extensions::ToPostfixNotation(buyPrice_, false));

    // Which button the level takes is settled before the row counts as offering a purchase, so the
    // badge never counts a soft-money button that has just made way for the advert button.
    const bool advert = track_ && track_->OffersAdvert(currentLevel_, levelsCount_, {buySoftOnlyLevels, adsButtonPeriod});
    engine::ui::Button* ads = buyAds.Get();
    if (ads) ads->Owner().SetActive(advert);
    engine::ui::Button* soft = buySoft.Get();
    if (soft) {
        // Without an advert button the soft button's visibility is left to the completeVisible and
        // incompleteVisible lists.
        if (ads) soft->Owner().SetActive(!advert && !complete);
        const Data::Progress* p = Data::Progress::Instance();
        soft->SetInteractable(p && p->IsEnoughMoney(Common::Currency::Soft, buyPrice_));
        ShowAffordable(soft->Interactable());
        // Both conditions are needed: a button hidden by an advert or a complete row may still be
        // affordable.
        interactable_ = soft->Owner().ActiveSelf() && soft->Interactable();
    }

    ShowValues(track_ ? track_->GetQuote(currentLevel_) : Gameplay::UpgradeTrack::Quote{});
    // Has to follow the steps above: it hides the lists they have just shown and withdraws
    // interactable_.
    if (upgradeEntity_ == UpgradeEntity::Element) ShowLocked(IsLocked());
    if (MenuBody* body = GetMenuBody()) body->CheckInteractables();
}

void MenuBodyRowUpgrade::ShowAffordable(bool affordable) {
    if (engine::ui::Graphic* face = buySoftFace.Get()) face->color = affordable ? faceColor_ : buySoftDisabledColor;
    if (engine::ui::Graphic* lip = buySoftLip.Get()) {
        const engine::Color c = buySoftDisabledColor;
        // The lip is the disabled face darkened to 80 percent: the default 186, 184, 196 gives
        // about 149, 147, 157.
        lip->color = affordable ? lipColor_ : engine::Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
    }
}

// Writes the current value and the next gain in the entity's own format: money per second, a time
// or plain money.
void MenuBodyRowUpgrade::ShowValues(const Gameplay::UpgradeTrack::Quote& quote) {
    // Every change of money asks again; the texts are made only when what they say changed.
    const bool complete = IsComplete();
    // Completeness is compared too, because it decides whether the gain is shown even when both
    // numbers stay equal.
    if (shownValues_ && shownQuote_.value == quote.value && shownQuote_.gain == quote.gain && shownComplete_ == complete) return;
    shownValues_ = true;
    shownQuote_ = quote;
    shownComplete_ = complete;
    std::string now, gain;
    switch (upgradeEntity_) {
    case UpgradeEntity::Element:
        now = MoneyPerSecond(quote.value);
        gain = MoneyPerSecond(quote.gain);
        break;
    case UpgradeEntity::BankTime:
        now = Common::Extensions::ToTime(quote.value, false, 0);
        gain = Common::Extensions::ToTime(quote.gain, false, 0);
        break;
    case UpgradeEntity::MoneySoftIncrement:
        now = Money(quote.value);
        gain = Money(quote.gain);
        break;
    }
    if (engine::ui::Text* text = upgradeProfit.Get()) text->SetText(now);
    // A complete row has no next level to add anything.
    if (engine::ui::Text* text = upgradeProfitChange.Get()) text->SetText(IsComplete() ? std::string() : "+" + gain);
}

// For a locked row this overrides the lists that UpdateProgressInfo set by completeness. An
// unlocked row keeps them, and its fading objects go to the top of the alpha range.
void MenuBodyRowUpgrade::ShowLocked(bool locked) {
    if (locked) {
        SetShown(completeVisible, false);
        SetShown(incompleteVisible, false);
        // Nothing to buy while the element has nothing built.
        interactable_ = false;
    }
    SetShown(lockedVisible, locked);
    const float alpha = locked ? fadingObjectAlphaRange.min : fadingObjectAlphaRange.max;
    for (const auto& g : fadingObjects)
        if (engine::ui::Graphic* graphic = g.Get()) graphic->color.a = alpha;
}

// The track takes the payment and raises the level; when it refuses there is no sound and no
// shake. The list is sorted in both cases, since a bought level may have completed the row and
// moved it behind the unfinished ones.
void MenuBodyRowUpgrade::OnBuySoft() {
    if (track_ && track_->TryBuySoft()) {
        engine::Audio::Play("purchase");
        if (engine::Animator* animator = iconAnimator.Get(); animator && !Common::PlayerSettings::ReducedMotion())
            animator->SetTrigger("tShake");
    }
    if (MenuBody* body = GetMenuBody()) body->Sort();
}

void MenuBodyRowUpgrade::OnBuyAds() {
    Common::AdsWrapper* ads = Common::AdsWrapper::Instance();
    if (!ads) return;
    // The row may be gone (a change of building) by the time the advert ends.
    engine::Ref<MenuBodyRowUpgrade> self = this;
    // Remembered at the press. If the advert was offered at level 4 and the level is 5 by the time
    // it ends, the check below fails and nothing is granted.
    const int offeredLevel = currentLevel_;
    ads->ShowRewardedVideo(advertPlace, [self, offeredLevel] {
        MenuBodyRowUpgrade* row = self.Get();
        // One advert grants the one level it was offered for.
        if (row && row->track_ && row->track_->CalcLevel() == offeredLevel) row->ApplyUpgrade();
    }, {});
}

// The advert's counterpart of TryBuySoft: the track raises the level without a soft-money payment
// here, and the feedback plays when it succeeds.
void MenuBodyRowUpgrade::ApplyUpgrade() {
    if (!track_ || !track_->ApplyUpgrade()) return;
    engine::Audio::Play("purchase");
    if (engine::Animator* animator = iconAnimator.Get(); animator && !Common::PlayerSettings::ReducedMotion())
        animator->SetTrigger("tShake");
}

// Stores the new level before redrawing, because price, quote and completeness are all worked out
// from it.
void MenuBodyRowUpgrade::OnLevelChanged(int newLevel) {
    currentLevel_ = newLevel;
    UpdateProgressInfo();
}

void MenuBodyRowUpgrade::OnElementLevelChanged(const std::string& buildingName, const Data::Element* element, int newLevel) {
    // Elements are compared by address, so both sides have to come from the same catalogue object.
    if (element != element_ || buildingName != buildingName_) return;
    currentLevel_ = newLevel;
    UpdateProgressInfo();
}

// A negative result puts left first. Entities follow their numeric order. Within one entity
// completeness outweighs price: an unfinished row priced 1000 comes before a complete one priced
// 10. The price of the first level is used, so buying levels does not reshuffle unfinished rows;
// equal prices give 0.
int MenuBodyRowUpgrade::Compare(const MenuBodyRowUpgrade& left, const MenuBodyRowUpgrade& right) {
    if (left.upgradeEntity_ != right.upgradeEntity_) return left.upgradeEntity_ < right.upgradeEntity_ ? -1 : 1;
    if (left.IsComplete() != right.IsComplete()) return left.IsComplete() ? 1 : -1;
    const double a = left.CalcPriceInitial(), b = right.CalcPriceInitial();
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace UI::Menu
