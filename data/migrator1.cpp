/*
 * Rescales the soft money in place by a power of two, so with three owned buildings 2048 becomes
 * exactly 2.
 */
#include "data/migrator1.h"

#include <cmath>

namespace Data::ProgressModel {

void Migrator1::Migrate(GlobalSlot& slot) const {
    double& soft = slot.money[static_cast<size_t>(Common::Currency::Soft)];
    switch (slot.ownedBuildings.size()) {
        case 3: soft = std::ldexp(soft, -10); break;  // / 1024
        case 4: soft = std::ldexp(soft, -40); break;  // / 1024^4
        default: break;
    }
}

}  // namespace Data::ProgressModel
