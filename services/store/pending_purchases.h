#pragma once
// The purchases file that earlier versions of the game kept beside the saves ("purchases.json"): the
// purchases charged for whose boosts were not all applied yet, and the ids of those delivered. This
// version keeps that record in the saved game itself (data/purchase_deliveries.h), where it is written
// together with what the boosts pay; the old file is read once into it and removed once the saved game
// holds it.

#include <string>
#include <string_view>

#include "data/purchase_deliveries.h"

namespace engine {
class DataFolder;
}

namespace Store {

class PendingPurchases {
public:
    using Record = Data::ProgressModel::PurchaseDeliveries;
    static constexpr std::string_view fileName = "purchases.json";

    enum class Result { Missing, Read, Damaged };
    // Reads the file into `record` (empty otherwise). A damaged file is moved aside (kept for a person to
    // look at, never overwritten) and Damaged answered.
    static Result Load(engine::DataFolder& folder, Record& record);

    // The file's text for a record.
    static std::string ToJson(const Record& record);
    // False for text that is not a purchases file; the record is empty then.
    static bool FromJson(std::string_view text, Record& record);
};

}  // namespace Store
