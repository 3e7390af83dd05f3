/*
 * Works out what the next level of one upgrade costs and yields, and writes a bought or granted
 * level into the progress. Levels and values are read afresh from the Progress and Balance
 * singletons; when one is missing, the answers fall back to 0 or to UpgradableValue::Ones().
 * Prices and quotes go through GetUpgradableValue, which picks the value and may rewrite the level
 * to fit it. TryBuySoft checks the track, then hands ApplyUpgrade to Purchase::BuyOne as the step
 * that raises the level.
 */
#include "economy/upgrades/upgrade_track.h"

#include "economy/purchase.h"

#include "data/currency.h"
#include "data/element.h"
#include "data/progress.h"

namespace Gameplay {

UpgradeTrack::UpgradeTrack(UpgradeEntity entity, std::string buildingName)
    : entity(entity), buildingName(std::move(buildingName)) {}

UpgradeTrack::UpgradeTrack(std::string buildingName, const Data::Element* element)
    : entity(UpgradeEntity::Element), buildingName(std::move(buildingName)), element(element) {}

const Data::Balance* UpgradeTrack::BalanceOrNull() { return Data::Balance::Instance(); }
Data::Progress* UpgradeTrack::ProgressOrNull() { return Data::Progress::Instance(); }

std::string UpgradeTrack::Name() const {
    switch (entity) {
    case UpgradeEntity::MoneySoftIncrement: return "MoneySoftIncrement";
    case UpgradeEntity::BankTime: return "BankTime";
    case UpgradeEntity::Element: return element ? element->Name() : "Element";
    }
    return "";
}

int UpgradeTrack::CalcLevel() const {
    const Data::Progress* progress = ProgressOrNull();
    if (!progress) return 0;
    switch (entity) {
    case UpgradeEntity::MoneySoftIncrement: return progress->MoneySoftIncrementLevel();
    case UpgradeEntity::BankTime: return progress->BankTimeLevel();
    case UpgradeEntity::Element: return progress->GetElementLevel(buildingName, element);
    }
    return 0;
}

int UpgradeTrack::CalcLevelsCount() const {
    if (entity == UpgradeEntity::MoneySoftIncrement) {
        const Data::Balance* balance = BalanceOrNull();
        const Data::Progress* progress = ProgressOrNull();
        if (!balance || !progress) return 0;
        return balance->GetMoneySoftIncrementLevelsCount(progress->OwnedBuildings());
    }
    // The lookup takes its level by reference, so it needs a variable even though only the count
    // is wanted.
    int level = 0;
    return GetUpgradableValue(level).UpgradesCount();
}

const UpgradeTrack::UpgradableValue& UpgradeTrack::GetUpgradableValue(int& level) const {
    const Data::Balance* balance = BalanceOrNull();
    if (!balance) return UpgradableValue::Ones();
    switch (entity) {
    case UpgradeEntity::MoneySoftIncrement: {
        const Data::Progress* progress = ProgressOrNull();
        if (!progress) return UpgradableValue::Ones();
        return balance->GetMoneySoftIncrement(progress->OwnedBuildings(), level);
    }
    case UpgradeEntity::BankTime: return balance->BankTime();
    case UpgradeEntity::Element: return (*balance)[buildingName][element].Profit();
    }
    return UpgradableValue::Ones();
}

double UpgradeTrack::CalcPrice(int level) const {
    // The lookup may rewrite level, which is this method's own copy, so it has to run before the
    // price is read at that level.
    const UpgradableValue& value = GetUpgradableValue(level);
    return value.GetUpgradePrice(level);
}

double UpgradeTrack::CalcPriceInitial() const {
    int level = 0;
    return GetUpgradableValue(level).GetUpgradePrice(0);
}

UpgradeTrack::Quote UpgradeTrack::GetQuote(int level) const {
    const UpgradableValue& value = GetUpgradableValue(level);
    const double now = value.GetValue(level);
    const double next = value.GetValue(level + 1);
    // An element's figures count once per built step: 10 now and 12 next with 3 steps give a value
    // of 30 and a gain of 6.
    const double scale = entity == UpgradeEntity::Element ? BuiltSteps() : 1.0;
    return {now * scale, (next - now) * scale};
}

int UpgradeTrack::BuiltSteps() const {
    const Data::Progress* progress = ProgressOrNull();
    return progress && element ? progress->GetElementStep(buildingName, element) : 0;
}

bool UpgradeTrack::IsLocked() const {
    if (entity != UpgradeEntity::Element) return false;
    if (buildingName.empty() || !element) return true;
    // Without progress BuiltSteps is 0, so an element is locked then too.
    return BuiltSteps() <= 0;
}

bool UpgradeTrack::OffersAdvert(int level, int levelsCount, const AdvertRule& rule) const {
    if (entity == UpgradeEntity::Element) return level == levelsCount - 1;
    if (level >= levelsCount || level <= rule.buySoftOnlyLevels || rule.adsButtonPeriod <= 0) return false;
    // With the defaults 5 and 2, level 6 gives (6 + 1 - 5) % 2 = 0 and is offered, level 7 gives 1
    // and is not. The check above keeps a period of 0 out of the modulo.
    return (level + 1 - rule.buySoftOnlyLevels) % rule.adsButtonPeriod == 0;
}

bool UpgradeTrack::TryBuySoft() {
    Data::Progress* progress = ProgressOrNull();
    const int level = CalcLevel();
    // IsLocked stands before CalcLevelsCount so that a track without a building or element stops
    // here and is not looked up in the balance.
    if (!progress || IsLocked() || IsComplete(level, CalcLevelsCount())) return false;
    // The progress may take no level (a building without a slot): the rule then pays the money back.
    return Purchase::BuyOne(*progress, CalcPrice(level), [this] { return ApplyUpgrade(); });
}

bool UpgradeTrack::ApplyUpgrade() {
    Data::Progress* progress = ProgressOrNull();
    if (!progress) return false;
    const int level = CalcLevel();
    if (IsComplete(level, CalcLevelsCount())) return false;
    switch (entity) {
    case UpgradeEntity::MoneySoftIncrement: progress->SetMoneySoftIncrementLevel(level + 1); return true;
    case UpgradeEntity::BankTime: progress->SetBankTimeLevel(level + 1); return true;
    case UpgradeEntity::Element:
        if (buildingName.empty() || !element) return false;
        progress->AddElementLevel(buildingName, element, 1);
        // Success is judged by reading the level back, because the progress may not have taken it;
        // BuyOne receives this answer.
        return CalcLevel() == level + 1;
    }
    return false;
}

}  // namespace Gameplay
