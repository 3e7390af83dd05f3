/*
 * Keeps two lists: purchases with boosts still to apply, and the ids of those fully delivered. An
 * id enters through Add, loses boosts through MarkApplied and moves to the delivered list with its
 * last one; both lists together answer whether a transaction is known. Changes happen in memory
 * only, so the caller has to call Save after them for a restart to see them.
 */
#include "services/store/pending_purchases.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/log.h"

namespace Store {
namespace {

using Json = nlohmann::json;

bool IsStringArray(const Json& json) {
    return json.is_array() && std::all_of(json.begin(), json.end(), [](const Json& j) { return j.is_string(); });
}

}  // namespace

bool PendingPurchases::IsPending(std::string_view transactionId) const {
    return std::any_of(purchases_.begin(), purchases_.end(), [&](const Purchase& p) { return p.transactionId == transactionId; });
}

bool PendingPurchases::IsKnown(std::string_view transactionId) const {
    return IsPending(transactionId) || std::find(delivered_.begin(), delivered_.end(), transactionId) != delivered_.end();
}

// A known id is ignored, so a repeated hand-over cannot refill a partly applied purchase. A
// purchase without boosts has nothing to wait for and counts as delivered at once.
void PendingPurchases::Add(Purchase purchase) {
    if (IsKnown(purchase.transactionId)) return;
    if (purchase.boosts.empty()) {
        delivered_.push_back(purchase.transactionId);
        while (delivered_.size() > deliveredKept) delivered_.pop_front();
        return;
    }
    purchases_.push_back(std::move(purchase));
}

bool PendingPurchases::MarkApplied(std::string_view transactionId, std::string_view boostName) {
    auto purchase = std::find_if(purchases_.begin(), purchases_.end(), [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (purchase == purchases_.end()) return false;
    auto boost = std::find(purchase->boosts.begin(), purchase->boosts.end(), boostName);
    if (boost == purchase->boosts.end()) return false;
    // Removes a single occurrence: with "a", "a", "b" listed, applying "a" leaves "a", "b", so a
    // boost listed twice must be reported twice.
    purchase->boosts.erase(boost);
    if (purchase->boosts.empty()) {
        // The id is copied before the erase below destroys the purchase. At 257 ids the oldest is
        // dropped, and that transaction is no longer recognised.
        delivered_.push_back(purchase->transactionId);
        while (delivered_.size() > deliveredKept) delivered_.pop_front();
        purchases_.erase(purchase);
    }
    return true;
}

// Delivered ids are written oldest first, the order FromJson relies on when it trims from the
// front.
std::string PendingPurchases::ToJson() const {
    Json pending = Json::array();
    for (const Purchase& p : purchases_)
        pending.push_back({{"transaction", p.transactionId}, {"product", p.productId}, {"boosts", p.boosts}});
    const Json json = {{"version", 1}, {"pending", pending}, {"delivered", Json(std::vector<std::string>(delivered_.begin(), delivered_.end()))}};
    return json.dump(1, ' ', false, Json::error_handler_t::replace);
}

// Everything is built in local lists and moved into place at the end, so a bad entry halfway
// through changes nothing. A missing product id or delivered list is accepted; a missing
// transaction id or boost list rejects the whole text.
bool PendingPurchases::FromJson(std::string_view text) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("pending") || !json["pending"].is_array()) return false;
    std::vector<Purchase> purchases;
    for (const Json& entry : json["pending"]) {
        if (!entry.is_object() || !entry.contains("transaction") || !entry["transaction"].is_string() ||
            !entry.contains("boosts") || !IsStringArray(entry["boosts"]))
            return false;
        Purchase p;
        p.transactionId = entry["transaction"].get<std::string>();
        if (entry.contains("product") && entry["product"].is_string()) p.productId = entry["product"].get<std::string>();
        p.boosts = entry["boosts"].get<std::vector<std::string>>();
        if (!p.boosts.empty()) purchases.push_back(std::move(p));
    }
    std::deque<std::string> delivered;
    if (json.contains("delivered")) {
        if (!IsStringArray(json["delivered"])) return false;
        for (const Json& id : json["delivered"]) delivered.push_back(id.get<std::string>());
        while (delivered.size() > deliveredKept) delivered.pop_front();
    }
    purchases_ = std::move(purchases);
    delivered_ = std::move(delivered);
    return true;
}

// Whatever was in memory is dropped first, so unsaved changes are lost.
bool PendingPurchases::Load(engine::DataFolder& folder) {
    purchases_.clear();
    delivered_.clear();
    if (!folder.Exists(fileName)) return true;
    std::string error;
    std::optional<std::string> text = folder.ReadText(fileName, &error);
    if (text && FromJson(*text)) return true;
    // Paid-for purchases may be in it: keep it for a person to look at rather than overwrite it.
    const std::string aside = std::string(fileName) + ".damaged-" + std::to_string(static_cast<long long>(engine::Device::UtcNow()));
    folder.Rename(fileName, aside);
    // An empty error means the file was read but its content was refused, hence "damaged".
    engine::Log::Error("Pending purchases: " + std::string(fileName) + " cannot be read (" + (error.empty() ? "damaged" : error) +
                       "); kept as " + aside + ", starting with none");
    return false;
}

bool PendingPurchases::Save(engine::DataFolder& folder) const {
    std::string error;
    if (folder.WriteText(fileName, ToJson(), &error)) return true;
    engine::Log::Error("Pending purchases: " + std::string(fileName) + " cannot be written: " + error);
    return false;
}

}  // namespace Store
