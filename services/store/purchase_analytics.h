#pragma once
// What analytics hears of each purchase outcome: a failure as "IAP_failed" with its cause and whether
// a restore was running; a new purchase as a purchase impression and a received purchase; a restored
// one as a restored purchase. Sent through the publisher's facade, fire-and-forget.

#include <optional>

#include "services/store/i_store.h"

namespace Store {

struct PurchaseAnalytics {
    static void LogIAP(const Product& product, bool isRestoration, std::optional<PurchaseFailureReason> failure);
};

}  // namespace Store
