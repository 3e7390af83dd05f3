#pragma once
// Part of data/balance.h; include that header.
//
// The numbers of one building: its money increment (the soft money of a tap, by level) and its elements.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Data {

class Balance::BuildingBalance {
public:
    // The table keyword that opens a building block.
    static constexpr std::string_view Token = "building";

    // Named "Mock", increment Ones(), no elements, multiplier 1, start bonus count 200.
    static BuildingBalance& Mock();

    // A fresh record: no name, a money increment with every number 0, no elements.
    BuildingBalance();
    BuildingBalance(std::string name, std::shared_ptr<UpgradableValue> moneySoftIncrement);
    BuildingBalance(const BuildingBalance&) = delete;
    BuildingBalance& operator=(const BuildingBalance&) = delete;

    const std::string& Name() const { return name; }
    const UpgradableValue& MoneySoftIncrement() const { return *moneySoftIncrement; }
    // In table order.
    const std::vector<std::unique_ptr<ElementBalance>>& Elements() const { return elements; }
    int StartBonusElementsCount() const { return startBonusElementsCount; }
    // The balance that lists this building; null before Balance::Init.
    const Balance* Owner() const { return owner; }

    void AddElement(std::unique_ptr<ElementBalance> element) { elements.push_back(std::move(element)); }
    void SetStartBonusElementsCount(int count) { startBonusElementsCount = count; }

    // The element's record, or ElementBalance::Mock() when this building does not list it.
    const ElementBalance& operator[](const Data::Element* element) const;

    // Scales the money increment and every listed element.
    void SetMultiplier(double m);

    // The soft money granted when the building is taken: the price of the first N - 1 steps of the
    // element that is cheapest at step 0 (the first of equally cheap ones), N = StartBonusElementsCount.
    // 0 without elements, and 0 when N - 1 is not positive (a bad count must not cost the player money).
    double StartBonusSoft() const;

    // Sets the owner and indexes the elements by definition, in list order (the first of duplicates wins).
    void Init(const Balance& balance);

private:
    friend class Balance;
    friend class BalanceTableReader;

    std::string name;
    std::shared_ptr<UpgradableValue> moneySoftIncrement;
    std::vector<std::unique_ptr<ElementBalance>> elements;
    double multiplier = 1;
    std::unordered_map<const Data::Element*, const ElementBalance*> namedElements;
    int startBonusElementsCount = 200;
    const Balance* owner = nullptr;
};

}  // namespace Data
