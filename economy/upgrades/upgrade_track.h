#pragma once
// One thing the player raises in levels with soft money: the tap reward (the global money increment),
// the bank time, or the level of one element of a building. The track answers what the next level
// costs, what it gives, whether it is offered for an advert instead of money, and applies a level to
// the progress; the income controller reads the levels from there, so a bought level pays at once.
//
// Levels are read from the progress on every call; the track itself holds only what it is about.

#include <string>

#include "data/balance.h"

namespace Data {
class Element;
class Progress;
}  // namespace Data

namespace Gameplay {

enum class UpgradeEntity { MoneySoftIncrement = 0, BankTime = 1, Element = 2 };

class UpgradeTrack {
public:
    using UpgradableValue = Data::Balance::UpgradableValue;

    // Which levels offer an advert instead of the soft-money price.
    struct AdvertRule {
        int buySoftOnlyLevels = 5;  // levels up to which only soft money buys
        int adsButtonPeriod = 2;    // every this many levels after them one is offered for an advert
    };

    // The value at a level and what one more level adds. For an element both are the income of all
    // its built steps per second, so a locked element (nothing built) shows 0 and 0.
    struct Quote {
        double value = 0;
        double gain = 0;
    };

    // A global track; an Element entity without an element is a locked track.
    UpgradeTrack(UpgradeEntity entity, std::string buildingName);
    UpgradeTrack(std::string buildingName, const Data::Element* element);

    UpgradeEntity Entity() const { return entity; }
    const Data::Element* Element() const { return element; }
    const std::string& BuildingName() const { return buildingName; }
    // The entity's name for the global tracks, the element's name for element tracks.
    std::string Name() const;

    // The level in the progress (0 without progress or element).
    int CalcLevel() const;
    // Levels there are to buy: for the money increment the sum over the owned buildings.
    int CalcLevelsCount() const;
    // The value behind the track; `level` comes in as the track's level and leaves as the level within
    // the returned value (the money increment spreads its levels over the owned buildings).
    const UpgradableValue& GetUpgradableValue(int& level) const;
    // The price of the level after `level`.
    double CalcPrice(int level) const;
    // The price of the first level, which orders the rows.
    double CalcPriceInitial() const;
    Quote GetQuote(int level) const;

    // Only element tracks lock: without a building or an element, or while the element has no built
    // step. The global tracks are always open.
    bool IsLocked() const;
    int BuiltSteps() const;
    static bool IsComplete(int level, int levelsCount) { return level >= levelsCount; }
    // Whether the level after `level` is offered for an advert: an element's last level only; for the
    // global tracks every adsButtonPeriod-th level after the first buySoftOnlyLevels.
    bool OffersAdvert(int level, int levelsCount, const AdvertRule& rule) const;

    // Pays the next level's price in soft money and applies it; false (and nothing paid) when the
    // money is short, the track is complete or locked.
    bool TryBuySoft();
    // Raises the level by one in the progress; false when the track is complete or has nothing to
    // raise. An advert grants levels through this.
    bool ApplyUpgrade();

private:
    static const Data::Balance* BalanceOrNull();
    static Data::Progress* ProgressOrNull();

    UpgradeEntity entity;
    std::string buildingName;
    const Data::Element* element = nullptr;
};

}  // namespace Gameplay
