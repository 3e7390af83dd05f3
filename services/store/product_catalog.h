#pragma once
// The products the game asks the store to sell, as authored with the game (content/store/products.json):
// the store id, the title's translation key, the price tier and the price in each currency the test
// store offers.

#include <map>
#include <string>
#include <vector>

namespace Store {

struct ProductCatalog {
    struct Item {
        std::string id;
        std::string titleKey;
        int applePriceTier = 0;  // tier n costs n dollars less one cent; 0 when not set
        std::map<std::string, double, std::less<>> prices;  // ISO currency code -> amount
    };

    std::vector<Item> products;

    // The first item of that id, or null.
    const Item* Find(const std::string& id) const {
        for (const Item& item : products)
            if (item.id == id) return &item;
        return nullptr;
    }
};

}  // namespace Store
