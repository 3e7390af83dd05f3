/*
 * Turns the record of delivered and pending purchases, and plain lists of names, into JSON and
 * back. Reading fills a fresh record with the delivered ids first and the pending purchases
 * second, because each pending one is checked against the delivered ones so that it isn't paid
 * again. Strict reading refuses the whole record when an entry is malformed, while lenient reading
 * skips that entry and warns. The caller's record is replaced only at the end, and is empty after
 * a refusal.
 */
#include "data/slot_json_purchases.h"

#include <algorithm>

#include "engine/log.h"

namespace Data::SlotJsonPurchases {
namespace {

using ProgressModel::PurchaseDeliveries;

// A few lines per kind of problem, then one line with the count.
class Notes {
public:
    explicit Notes(std::string_view prefix) : prefix(prefix) {}
    // The count appears when the object goes out of scope, so it must live as long as the reading
    // it reports on. After 12 problems the log holds five lines and "7 more".
    ~Notes() {
        if (repeated > 0) engine::Log::Warning(prefix + ": " + std::to_string(repeated) + " more problems in the saved purchases");
    }
    void Warn(const std::string& text) {
        if (++written <= shownLines) engine::Log::Warning(prefix + ": " + text);
        else ++repeated;
    }

private:
    static constexpr size_t shownLines = 5;
    std::string prefix;
    size_t written = 0;
    size_t repeated = 0;
};

// An empty array passes, so a purchase with no boosts is still a readable entry.
bool IsStringArray(const Json& json) {
    return json.is_array() && std::all_of(json.begin(), json.end(), [](const Json& j) { return j.is_string(); });
}

std::string Quoted(const std::string& id) { return "\"" + engine::Log::Printable(id, 80) + "\""; }

// A missing list means nothing was delivered and is accepted even in strict mode. Strict mode
// checks every entry, including old ones that the limit then passes over; lenient mode sees only
// the newest.
bool ReadDelivered(const Json& json, PurchaseDeliveries& purchases, bool strict, Notes& notes) {
    auto list = json.find("delivered");
    if (list == json.end()) return true;
    if (!list->is_array() || (strict && !IsStringArray(*list))) return false;
    // Only the newest are kept, so the oldest beyond the limit are not even looked at.
    const size_t skip = list->size() > PurchaseDeliveries::deliveredKept ? list->size() - PurchaseDeliveries::deliveredKept : 0;
    for (size_t i = skip; i < list->size(); ++i) {
        const Json& id = (*list)[i];
        if (!id.is_string()) {
            notes.Warn("a delivered purchase without a transaction id is skipped");
            continue;
        }
        purchases.AddDelivered(id.get<std::string>());  // a repeat says nothing new
    }
    return true;
}

// The gate for AddPending, which reads "transaction" and "boosts" without looking for them again.
// "product" isn't required: without it the purchase keeps an empty product id.
bool IsPendingEntry(const Json& entry) {
    if (!entry.is_object()) return false;
    auto transaction = entry.find("transaction");
    auto boosts = entry.find("boosts");
    return transaction != entry.end() && transaction->is_string() && boosts != entry.end() && IsStringArray(*boosts);
}

// Expects an entry that IsPendingEntry accepted, and a record whose delivered ids are already in.
// Repeats are turned away before the capacity check, so they don't count as overflow. When the
// record is full the earliest entries stay, unlike the delivered list, where the newest do.
void AddPending(const Json& entry, PurchaseDeliveries& purchases, Notes& notes, size_t& overflow) {
    PurchaseDeliveries::Purchase purchase;
    purchase.transactionId = entry["transaction"].get<std::string>();
    if (auto product = entry.find("product"); product != entry.end() && product->is_string())
        purchase.productId = product->get<std::string>();
    const Json& boosts = entry["boosts"];
    const size_t listed = boosts.size();
    // Copying stops at the limit, so an oversized list costs no more than a full one; its real
    // length is kept for the warning.
    for (size_t i = 0; i < listed && i < PurchaseDeliveries::boostsPerPurchaseKept; ++i)
        purchase.boosts.push_back(boosts[i].get<std::string>());
    if (purchases.IsDelivered(purchase.transactionId)) {
        notes.Warn("purchase " + Quoted(purchase.transactionId) + " is delivered already; it is not delivered again");
        return;
    }
    if (purchases.IsPending(purchase.transactionId)) {
        notes.Warn("purchase " + Quoted(purchase.transactionId) + " is listed twice; it is delivered once");
        return;
    }
    if (purchases.Pending().size() >= PurchaseDeliveries::pendingKept) {
        ++overflow;
        return;
    }
    if (listed > PurchaseDeliveries::boostsPerPurchaseKept)
        notes.Warn("purchase " + Quoted(purchase.transactionId) + " lists " + std::to_string(listed) +
                   " boosts, more than any product holds; the first " +
                   std::to_string(PurchaseDeliveries::boostsPerPurchaseKept) + " are kept");
    purchases.Add(std::move(purchase));
}

}  // namespace

Json ToJson(const PurchaseDeliveries& purchases) {
    Json pending = Json::array();
    for (const PurchaseDeliveries::Purchase& p : purchases.Pending()) {
        Json entry;
        entry["transaction"] = p.transactionId;
        entry["product"] = p.productId;
        entry["boosts"] = p.boosts;
        pending.push_back(std::move(entry));
    }
    Json json;
    json["pending"] = std::move(pending);
    // The order is preserved, which matters because ReadDelivered takes the end of the list as the
    // newest when it has to cut.
    json["delivered"] = Json(std::vector<std::string>(purchases.Delivered().begin(), purchases.Delivered().end()));
    return json;
}

// Clearing first means a false result leaves an empty record, never the caller's old purchases.
bool FromJson(const Json& json, PurchaseDeliveries& purchases, std::string_view logPrefix, bool strict) {
    purchases = {};
    if (!json.is_object()) return false;
    auto list = json.find("pending");
    // Without a "pending" key strict reading fails, while lenient reading takes it as no pending
    // purchases. The strict check below relies on this return, since it uses the list without
    // testing that it was found.
    if (list == json.end() ? strict : !list->is_array()) return false;
    if (strict && !std::all_of(list->begin(), list->end(), IsPendingEntry)) return false;

    Notes notes(logPrefix);
    // Filled separately so that a refusal in ReadDelivered can't leave a half-read record with the
    // caller.
    PurchaseDeliveries read;
    if (!ReadDelivered(json, read, strict, notes)) return false;
    size_t overflow = 0;
    if (list != json.end()) {
        for (const Json& entry : *list) {
            if (IsPendingEntry(entry)) AddPending(entry, read, notes, overflow);
            else notes.Warn("a pending purchase that cannot be read is skipped");
        }
    }
    if (overflow > 0)
        notes.Warn(std::to_string(overflow) + " pending purchases beyond the " + std::to_string(PurchaseDeliveries::pendingKept) +
                   " a game can hold are dropped");
    purchases = std::move(read);
    return true;
}

Json NamesToJson(const std::vector<std::string>& names) { return Json(names); }

// Keeps the first use of each name in list order. With room for 64, the list "a", "a", 3, "b"
// gives "a" and "b" with 2 skipped. The walk goes on once the result is full, so the logged count
// covers the whole list.
std::vector<std::string> NamesFromJson(const Json& list, size_t maxKept, std::string_view logPrefix) {
    std::vector<std::string> names;
    if (!list.is_array()) {
        engine::Log::Warning(std::string(logPrefix) + ": a list of names was expected; it is read as empty");
        return names;
    }
    size_t skipped = 0;
    for (const Json& name : list) {
        // The type test has to come first, because get_ref throws on a value that isn't a string.
        // The size test comes before the search and keeps it within maxKept names.
        const bool usable = name.is_string() && names.size() < maxKept &&
                            std::find(names.begin(), names.end(), name.get_ref<const std::string&>()) == names.end();
        if (usable) names.push_back(name.get<std::string>());
        else ++skipped;
    }
    if (skipped > 0)
        engine::Log::Warning(std::string(logPrefix) + ": " + std::to_string(skipped) +
                             " entries that are not names, repeat a name or go beyond " + std::to_string(maxKept) + " are skipped");
    return names;
}

}  // namespace Data::SlotJsonPurchases
