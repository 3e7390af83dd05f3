/*
 * Supplies the shared fallback value and passes one multiplier to both progressions.
 */
#include "data/balance.h"

namespace Data {

const std::shared_ptr<Balance::UpgradableValue>& Balance::UpgradableValue::SharedOnes() {
    // Built once and handed out mutable, so a multiplier set on it reaches everyone who shares it.
    static const std::shared_ptr<UpgradableValue> ones =
        std::make_shared<UpgradableValue>(Progression::Identity, Progression::Identity, 1);
    return ones;
}

Balance::UpgradableValue& Balance::UpgradableValue::Ones() { return *SharedOnes(); }

void Balance::UpgradableValue::SetMultiplier(double m) {
    value.SetMultiplier(m);
    upgradePrice.SetMultiplier(m);
}

}  // namespace Data
