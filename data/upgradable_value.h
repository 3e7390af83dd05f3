#pragma once
// Part of data/balance.h; include that header.
//
// A value the player raises in levels 0 to UpgradesCount: the value at a level and the price of the
// next level, both progressions. Shared by reference (the mocks all point at Ones()).

#include <memory>

namespace Data {

class Balance::UpgradableValue {
public:
    // The fallback whenever a look-up finds nothing: Identity for both progressions, one level. Its
    // multipliers are 0 until the first UpdateMultipliers sets them to 1.
    static UpgradableValue& Ones();
    static const std::shared_ptr<UpgradableValue>& SharedOnes();

    UpgradableValue() = default;
    UpgradableValue(Progression value, Progression upgradePrice, int upgradesCount)
        : value(value), upgradePrice(upgradePrice), upgradesCount(upgradesCount) {}

    const Progression& Value() const { return value; }
    const Progression& UpgradePrice() const { return upgradePrice; }
    int UpgradesCount() const { return upgradesCount; }

    double GetValue(int level) const { return value.At(level); }
    double GetValueFirst() const { return value.Base() * value.Multiplier(); }
    double GetValueLast() const { return value.At(upgradesCount); }
    // The price of going from `level` to `level` + 1.
    double GetUpgradePrice(int level) const { return upgradePrice.At(level); }
    void SetMultiplier(double m);

private:
    friend class BalanceTableReader;

    Progression value;
    Progression upgradePrice;
    int upgradesCount = 0;
};

}  // namespace Data
