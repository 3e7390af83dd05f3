#pragma once
// Part of data/balance.h; include that header.
//
// The numbers of one element of one building: the price of each build step and the profit of a built
// step by element level.

#include <memory>

namespace Data {

class Balance::ElementBalance {
public:
    // No element, price Identity, profit Ones(); its owner is the building mock once a balance is linked.
    static ElementBalance& Mock();

    // A fresh record: every number 0, no owner yet.
    ElementBalance();
    ElementBalance(const Data::Element* element, Progression price, std::shared_ptr<UpgradableValue> profit);

    const Data::Element* Element() const { return element; }
    const Progression& Price() const { return price; }
    const UpgradableValue& Profit() const { return *profit; }
    // The building that lists this record; null before Balance::Init.
    const BuildingBalance* Owner() const { return owner; }

    // The price of the next step when `step` steps are built (steps count from 0).
    double GetPrice(int step) const { return price.At(step); }
    // The total price of the next `stepsCount` steps.
    double GetPrice(int step, int stepsCount) const { return price.Sum(step, stepsCount); }
    // Scales the step price and both progressions of the profit.
    void SetMultiplier(double m);
    void Init(const BuildingBalance& building) { owner = &building; }

private:
    friend class BalanceTableReader;

    const Data::Element* element = nullptr;
    Progression price;
    std::shared_ptr<UpgradableValue> profit;
    const BuildingBalance* owner = nullptr;
};

}  // namespace Data
