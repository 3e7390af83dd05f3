/*
 * Two independent string conversions for the shop's price label: regex passes over the store's own
 * text, or a dollar price built from the tier number alone.
 */
#include "ui/menu/shop/shop_price_text.h"

#include <regex>

namespace UI::Menu {

std::string ShopPriceText::FromLocalized(std::string_view localizedPrice) {
    static const std::regex roubles("(RUR|RUB|(руб|р)\\.?)");
    static const std::regex zeroCents("(\\.00|\\,00)");
    const std::string withSign = std::regex_replace(std::string(localizedPrice), roubles, "₽");
    return std::regex_replace(withSign, zeroCents, "");
}

std::optional<std::string> ShopPriceText::FromPriceTier(int applePriceTier) {
    if (applePriceTier < 1) return std::nullopt;
    // Tier 1 gives "$0.99".
    return "$" + std::to_string(applePriceTier - 1) + ".99";
}

}  // namespace UI::Menu
