#pragma once
// The price a shop button shows: the store's localised price tidied for a small label (roubles as
// "₽", no ",00" or ".00"), or, before the store has answered, the dollar price of the product's
// price tier.

#include <optional>
#include <string>
#include <string_view>

namespace UI::Menu {

struct ShopPriceText {
    // "99,00 руб." -> "99 ₽", "$4.99" stays.
    static std::string FromLocalized(std::string_view localizedPrice);
    // Tier n costs n dollars less one cent: tier 3 is "$2.99". Nothing for a tier below 1.
    static std::optional<std::string> FromPriceTier(int applePriceTier);
};

}  // namespace UI::Menu
