/*
 * Combines one building's money increment and element records: scales them together, prices the
 * start bonus and finds a record by definition. Look-ups use raw pointers into the owned list, so
 * an element added after Init is not found until Init runs again.
 */
#include "data/balance.h"

namespace Data {

Balance::BuildingBalance& Balance::BuildingBalance::Mock() {
    static BuildingBalance mock("Mock", UpgradableValue::SharedOnes());
    return mock;
}

Balance::BuildingBalance::BuildingBalance() : moneySoftIncrement(std::make_shared<UpgradableValue>()) {}

// A null increment is replaced by a fresh one, because MoneySoftIncrement and SetMultiplier
// dereference the pointer without a test.
Balance::BuildingBalance::BuildingBalance(std::string name, std::shared_ptr<UpgradableValue> moneySoftIncrement)
    : name(std::move(name)),
      moneySoftIncrement(moneySoftIncrement ? std::move(moneySoftIncrement) : std::make_shared<UpgradableValue>()) {}

const Balance::ElementBalance& Balance::BuildingBalance::operator[](const Data::Element* element) const {
    auto it = namedElements.find(element);
    return it == namedElements.end() ? ElementBalance::Mock() : *it->second;
}

void Balance::BuildingBalance::SetMultiplier(double m) {
    multiplier = m;
    moneySoftIncrement->SetMultiplier(m);
    for (auto& element : elements) element->SetMultiplier(m);
}

double Balance::BuildingBalance::StartBonusSoft() const {
    const ElementBalance* cheapest = nullptr;
    for (const auto& element : elements) {
        if (!cheapest || element->GetPrice(0) < cheapest->GetPrice(0)) cheapest = element.get();
    }
    // The default count of 200 gives 199 steps; a count of 1 gives 0 and so no bonus.
    int steps = startBonusElementsCount - 1;
    if (!cheapest || steps <= 0) return 0;
    return cheapest->Price().Sum(steps) - cheapest->Price().Sum(0);
}

void Balance::BuildingBalance::Init(const Balance& balance) {
    owner = &balance;
    namedElements.clear();
    for (auto& element : elements) {
        element->Init(*this);
        namedElements.emplace(element->Element(), element.get());
    }
}

}  // namespace Data
