/*
 * Maps both kinds of failure reason to fixed names, with a fallback for values outside the enums.
 */
#include "services/store/purchase_failure_reason.h"

#include <array>

namespace Store {
namespace {

// Indexed by the enum's value, so the order must match its declaration: UserCancelled is 4 and
// finds the fifth name. A new reason needs its name here and a higher count.
constexpr std::array<std::string_view, purchaseFailureReasonCount> purchaseNames = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown",
};

}  // namespace

std::string_view NameOf(PurchaseFailureReason reason) {
    const auto index = static_cast<size_t>(reason);
    return index < purchaseNames.size() ? purchaseNames[index] : "Unknown";
}

std::string_view NameOf(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a number cast to the enum that matches none of its values, such as 3.
    return "PurchasingUnavailable";
}

}  // namespace Store
