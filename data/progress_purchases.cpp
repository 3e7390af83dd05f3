// Data::Progress: the record of purchases and the start bonuses that wait to be paid.

#include <algorithm>

#include "data/progress.h"

namespace Data {

// Call this only once IsLoaded(): Load() replaces the whole global slot, and with it any purchase
// recorded earlier.
bool Progress::RecordPurchase(PurchaseDeliveries::Purchase purchase) {
    if (!global.purchases.Add(std::move(purchase))) return false;
    // This only marks the slot; a caller that needs the record on disk before going on follows
    // with SaveGlobal.
    global.isDirty = true;
    return true;
}

bool Progress::RecordDeliveredPurchase(std::string transactionId) {
    if (!global.purchases.AddDelivered(std::move(transactionId))) return false;
    global.isDirty = true;
    return true;
}

bool Progress::MarkPurchaseBoostApplied(std::string_view transactionId, std::string_view boostName) {
    if (!global.purchases.MarkApplied(transactionId, boostName)) return false;
    global.isDirty = true;
    return true;
}

void Progress::AddNewBuildingBonus(const std::string& building) {
    std::vector<std::string>& bonuses = global.newBuildingBonuses;
    // The search keeps names unique, so RemoveNewBuildingBonus has to erase only one match.
    if (building.empty() || std::find(bonuses.begin(), bonuses.end(), building) != bonuses.end()) return;
    bonuses.push_back(building);
    global.isDirty = true;
}

bool Progress::RemoveNewBuildingBonus(std::string_view building) {
    std::vector<std::string>& bonuses = global.newBuildingBonuses;
    auto it = std::find(bonuses.begin(), bonuses.end(), building);
    if (it == bonuses.end()) return false;
    // Later names move forward in the very vector NewBuildingBonuses() returns, so a caller that
    // removes while looping needs a copy.
    bonuses.erase(it);
    global.isDirty = true;
    return true;
}

}  // namespace Data
