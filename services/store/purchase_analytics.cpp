/*
 * Turns one purchase outcome into analytics calls: a failure ends the method first, then a
 * restore, and what remains is a new purchase.
 */
#include "services/store/purchase_analytics.h"

#include <string>

#include "services/movrelle/movrelle_locator.h"

namespace Store {

void PurchaseAnalytics::LogIAP(const Product& product, bool isRestoration, std::optional<PurchaseFailureReason> failure) {
    Movrelle::IMovrelle& plugin = Movrelle::MovrelleLocator::getPlugin();
    if (failure) {
        // The restore flag travels with the failure, so a failed restore is reported here and not
        // as a restored purchase.
        plugin.SendEvent("IAP_failed", {{"cause", std::string(NameOf(*failure))}, {"restore", isRestoration}}, {});
        return;
    }
    const Movrelle::ProductInfo info{product.id, product.localizedPrice, product.isoCurrencyCode};
    if (isRestoration) {
        plugin.SendEventPurchaseRestored(info);
        return;
    }
    plugin.ImpressionLevelTrackPurchase(info);
    plugin.SendEventPurchaseReceived(info);
}

}  // namespace Store
