/*
 * Turns a store price or a price tier into the short text a shop button shows.
 */
#include "ui/menu/shop/shop_price_text.h"

#include "services/store/price_text.h"

namespace UI::Menu {

std::string ShopPriceText::FromLocalized(std::string_view localizedPrice) { return Store::ShownPrice(localizedPrice); }

std::optional<std::string> ShopPriceText::FromPriceTier(int applePriceTier) {
    if (applePriceTier < 1) return std::nullopt;
    // Tier 1 gives "$0.99".
    return "$" + std::to_string(applePriceTier - 1) + ".99";
}

}  // namespace UI::Menu
