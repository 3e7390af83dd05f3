#pragma once
// The JSON form of the global slot's purchase record and start-bonus queue (data/slot_json.cpp writes
// them under "purchases" and "newBuildingBonuses"). Shared with the reader of the purchases file that
// older versions of the game kept beside the slots.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/purchase_deliveries.h"

namespace Data::SlotJsonPurchases {

using Json = nlohmann::ordered_json;

// {"pending": [{"transaction", "product", "boosts"}], "delivered": [ids]}
Json ToJson(const ProgressModel::PurchaseDeliveries& purchases);

// Reads a record into `purchases` (empty first). Of a transaction listed twice only the first entry
// counts; a pending one that is delivered already is not pending again; each is logged with `logPrefix`
// (a few lines, then a count). Strict: any entry of the wrong shape refuses the whole record (false, and
// `purchases` is left empty); otherwise such entries are skipped and logged.
bool FromJson(const Json& json, ProgressModel::PurchaseDeliveries& purchases, std::string_view logPrefix, bool strict);

Json NamesToJson(const std::vector<std::string>& names);
// The distinct strings of the list, the first maxKept of them; anything else is skipped and logged.
std::vector<std::string> NamesFromJson(const Json& list, size_t maxKept, std::string_view logPrefix);

}  // namespace Data::SlotJsonPurchases
