/*
 * Fills a shop button with its product's texts and price, and passes clicks to the shop
 * controller. The button starts disabled and UpdateProduct enables it once the store product is
 * found; that runs after the controller's initialisation and again whenever the button is enabled,
 * so either order of the two works.
 */
#include "ui/menu/shop/shop_button.h"

#include <algorithm>
#include <optional>

#include "engine/scene_object.h"
#include "ui/menu/shop/shop_price_text.h"

namespace UI::Menu {

void ShopButton::OnCreate() {
    button = Owner().GetComponent<engine::ui::Button>();
    if (auto* b = button.Get()) {
        b->OnClick.Add(this, [this] { Purchase(); });
        b->SetInteractable(false);
    }
    Common::InitFramework::AfterInit<Gameplay::ShopController>(this, [this] { UpdateProduct(); });
}

void ShopButton::OnEnable() {
    UpdateProductStuff();
    UpdateProduct();
}

void ShopButton::Purchase() {
    if (auto* shop = Gameplay::ShopController::Instance()) shop->Purchase(productId);
}

void ShopButton::UpdateProductStuff() {
    auto* shop = Gameplay::ShopController::Instance();
    const Gameplay::ShopController::ProductEntity* product = nullptr;
    if (!shop || !shop->TryGet(productId, product)) return;
    const std::vector<const Data::Boosts::Boost*> content = product->Content();
    // The template may have more or fewer slots than the product has boosts; only the pairs both
    // sides have are filled.
    for (size_t i = 0; i < std::min(content.size(), productStuff.size()); ++i) {
        if (auto* title = productStuff[i].Title()) title->SetText(content[i]->ButtonTitle());
        if (auto* hint = productStuff[i].Hint()) hint->SetText(content[i]->ButtonHint());
    }
}

void ShopButton::UpdateProduct() {
    auto* shop = Gameplay::ShopController::Instance();
    if (!shop) return;
    std::optional<std::string> text;
    const Store::Product* product = nullptr;
    const Store::ProductCatalog::Item* item = nullptr;
    if (shop->TryGet(productId, product)) {
        text = ShopPriceText::FromLocalized(product->localizedPriceString);
        if (auto* b = button.Get()) b->SetInteractable(true);
    } else if (shop->TryGet(productId, item)) {
        // The catalogue item gives only a price to show, so the button is not enabled here.
        text = ShopPriceText::FromPriceTier(item->applePriceTier);
    }
    // With neither source found, the label keeps its text.
    if (auto* label = price.Get(); label && text) label->SetText(*text);
}

}  // namespace UI::Menu
