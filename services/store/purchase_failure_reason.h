#pragma once
// Why a purchase or the store's start did not go through, with the names analytics reports.

#include <string_view>

namespace Store {

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
inline constexpr int purchaseFailureReasonCount = 8;

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

std::string_view NameOf(PurchaseFailureReason reason);
std::string_view NameOf(InitializationFailureReason reason);

}  // namespace Store
