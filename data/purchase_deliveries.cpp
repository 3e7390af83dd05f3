/*
 * Moves purchases from a pending list to a bounded queue of delivered ids. Add takes a purchase
 * in, MarkApplied strikes its boosts off one at a time, and the last one sends the id on through
 * Deliver. Lookups scan both containers from the front, which their caps keep short.
 */
#include "data/purchase_deliveries.h"

#include <algorithm>
#include <utility>

namespace Data::ProgressModel {

bool PurchaseDeliveries::IsPending(std::string_view transactionId) const {
    return std::any_of(pending.begin(), pending.end(), [&](const Purchase& p) { return p.transactionId == transactionId; });
}

bool PurchaseDeliveries::IsDelivered(std::string_view transactionId) const {
    return std::find(delivered.begin(), delivered.end(), transactionId) != delivered.end();
}

bool PurchaseDeliveries::Add(Purchase purchase) {
    if (IsKnown(purchase.transactionId)) return false;
    if (purchase.boosts.empty()) {
        Deliver(std::move(purchase.transactionId));
        return true;
    }
    // Checked after the case without boosts, so such a purchase is recorded even while 64 others
    // wait.
    if (pending.size() >= pendingKept) return false;
    if (purchase.boosts.size() > boostsPerPurchaseKept) purchase.boosts.resize(boostsPerPurchaseKept);
    pending.push_back(std::move(purchase));
    return true;
}

bool PurchaseDeliveries::AddDelivered(std::string transactionId) {
    if (IsKnown(transactionId)) return false;
    Deliver(std::move(transactionId));
    return true;
}

bool PurchaseDeliveries::MarkApplied(std::string_view transactionId, std::string_view boostName) {
    auto purchase = std::find_if(pending.begin(), pending.end(), [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (purchase == pending.end()) return false;
    // Finds the first match only: from boosts a, a, b one call for a leaves a, b.
    auto boost = std::find(purchase->boosts.begin(), purchase->boosts.end(), boostName);
    if (boost == purchase->boosts.end()) return false;
    purchase->boosts.erase(boost);
    if (purchase->boosts.empty()) {
        // The id is moved out first because the erase destroys the purchase that holds it.
        std::string id = std::move(purchase->transactionId);
        pending.erase(purchase);
        Deliver(std::move(id));
    }
    return true;
}

void PurchaseDeliveries::Deliver(std::string transactionId) {
    delivered.push_back(std::move(transactionId));
    while (delivered.size() > deliveredKept) delivered.pop_front();
}

}  // namespace Data::ProgressModel
