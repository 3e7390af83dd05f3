// Arbitrary bytes as the purchases file of an earlier version: reading must never crash, and whatever
// is accepted must write and read back to the same record, in that file's form and in the saved game's.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/slot_json.h"
#include "engine/log.h"
#include "services/store/pending_purchases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);  // repeated ids are warnings
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Store::PendingPurchases::Record record;
    if (!Store::PendingPurchases::FromJson(text, record)) return 0;
    Store::PendingPurchases::Record again;
    if (!Store::PendingPurchases::FromJson(Store::PendingPurchases::ToJson(record), again) || !(again == record)) std::abort();
    Data::SlotJson::GlobalSlot slot, read;
    slot.purchases = record;
    std::string error;
    if (!Data::SlotJson::Read(Data::SlotJson::Write(slot, true), read, error) || !(read.purchases == record)) std::abort();
    return 0;
}
