#pragma once
// The store's authored content: the products (content/store/products.json) with their catalogue and
// boost lists, the boosts sold only in the shop (content/store/boosts/, under Data/Boosts like every
// boost), and the test store's confirm window.
//
// products.json: {"products": [{"id": "landmarks.gems_pouch", "title": "<translation key>",
//   "applePriceTier": 1, "prices": {"USD": 0.99, "RUB": 99}, "content": ["GemsPouch"]}, ...]}

#include <string_view>

#include "engine/engine.h"
#include "economy/shop_controller.h"

namespace content {

void RegisterStore(engine::Engine& engine);
// Fills the controller's products and catalogue from the text; a malformed entry is logged and left
// out. False when the text is not a products file at all.
bool ReadStoreProducts(std::string_view text, Gameplay::ShopController& shop);

}  // namespace content
