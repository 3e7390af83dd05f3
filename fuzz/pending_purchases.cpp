// Arbitrary bytes as the pending purchases file: reading must never crash, and whatever is accepted
// must save and read back to the same record.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/store/pending_purchases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Store::PendingPurchases pending;
    if (!pending.FromJson(text)) return 0;
    const std::string saved = pending.ToJson();
    Store::PendingPurchases again;
    if (!again.FromJson(saved) || again.ToJson() != saved) std::abort();
    return 0;
}
