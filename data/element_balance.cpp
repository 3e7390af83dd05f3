/*
 * Gives each record a non-null profit when it is constructed, replacing a null argument with a
 * fresh one, because Profit() and SetMultiplier dereference it unchecked.
 */
#include "data/balance.h"

namespace Data {

Balance::ElementBalance& Balance::ElementBalance::Mock() {
    static ElementBalance mock(nullptr, Progression::Identity, UpgradableValue::SharedOnes());
    return mock;
}

Balance::ElementBalance::ElementBalance() : profit(std::make_shared<UpgradableValue>()) {}

Balance::ElementBalance::ElementBalance(const Data::Element* element, Progression price,
                                        std::shared_ptr<UpgradableValue> profit)
    : element(element), price(price), profit(profit ? std::move(profit) : std::make_shared<UpgradableValue>()) {}

void Balance::ElementBalance::SetMultiplier(double m) {
    price.SetMultiplier(m);
    // The profit object can be shared, so this also scales it for other records holding the same
    // pointer.
    profit->SetMultiplier(m);
}

}  // namespace Data
