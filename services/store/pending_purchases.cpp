/*
 * Converts between the purchases file's text and a record, leaving the layout of the purchases
 * themselves to Data::SlotJsonPurchases. Load reads the text through the data folder and passes it
 * to FromJson; a file that fails either step is renamed out of the way and logged, and the caller
 * goes on with Damaged.
 */
#include "services/store/pending_purchases.h"

#include <optional>

#include "data/slot_json_purchases.h"
#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/log.h"

namespace Store {
namespace {

constexpr std::string_view logPrefix = "Pending purchases";

}  // namespace

std::string PendingPurchases::ToJson(const Record& record) {
    Data::SlotJsonPurchases::Json json;
    json["version"] = 1;
    const Data::SlotJsonPurchases::Json body = Data::SlotJsonPurchases::ToJson(record);
    // The body's fields go beside the version at the top level, not in an object of their own.
    for (const auto& [key, value] : body.items()) json[key] = value;
    // With the replace handler, bytes that are not valid UTF-8 become a replacement character; the
    // default handler would throw.
    return json.dump(1, ' ', false, Data::SlotJsonPurchases::Json::error_handler_t::replace);
}

bool PendingPurchases::FromJson(std::string_view text, Record& record) {
    record = {};
    // Exceptions are off: broken text yields a discarded value, which goes to the reader below.
    const auto json = Data::SlotJsonPurchases::Json::parse(text, nullptr, false);
    return Data::SlotJsonPurchases::FromJson(json, record, logPrefix, true);
}

PendingPurchases::Result PendingPurchases::Load(engine::DataFolder& folder, Record& record) {
    record = {};
    if (!folder.Exists(fileName)) return Result::Missing;
    std::string error;
    std::optional<std::string> text = folder.ReadText(fileName, &error);
    if (text && FromJson(*text, record)) return Result::Read;
    // Paid-for purchases may be in it: keep it for a person to look at rather than lose it.
    const std::string aside = std::string(fileName) + ".damaged-" + std::to_string(static_cast<long long>(engine::Device::UtcNow()));
    folder.Rename(fileName, aside);
    // An empty error means the text was read but not understood, hence "damaged".
    engine::Log::Error(std::string(logPrefix) + ": " + std::string(fileName) + " cannot be read (" +
                       (error.empty() ? "damaged" : error) + "); kept as " + aside + ", starting with none");
    return Result::Damaged;
}

}  // namespace Store
