/*
 * Shows one product of the shop with its price and starts its purchase. The look is refreshed on
 * enabling, once the shop controller is initialised and when the store turns out unavailable.
 * UpdateProduct and Purchase both rely on IsAvailable, so the colour of the price matches what a
 * click does.
 */
#include "ui/menu/shop/shop_button.h"

#include <algorithm>
#include <optional>

#include "engine/scene_object.h"
#include "ui/menu/shop/shop_price_text.h"
#include "ui/modals/message_modal.h"

namespace UI::Menu {

void ShopButton::OnCreate() {
    button = Owner().GetComponent<engine::ui::Button>();
    if (auto* b = button.Get()) b->OnClick.Add(this, [this] { Purchase(); });
    // The template's colours must be kept before the first UpdateProduct, which may paint the grey
    // over them and leave nothing to restore.
    if (const engine::ui::Graphic* face = priceFace.Get()) faceColor_ = face->color;
    if (const engine::ui::Graphic* lip = priceLip.Get()) lipColor_ = lip->color;
    Common::InitFramework::AfterInit<Gameplay::ShopController>(this, [this] { UpdateProduct(); });
    if (auto* shop = Gameplay::ShopController::Instance()) shop->OnStoreUnavailable.Add(this, [this] { UpdateProduct(); });
}

void ShopButton::OnEnable() {
    UpdateProductStuff();
    UpdateProduct();
}

bool ShopButton::IsAvailable() const {
    const auto* shop = Gameplay::ShopController::Instance();
    // Serves to pick the TryGet overload that asks for the store's own product.
    const Store::Product* product = nullptr;
    return shop && shop->IsStoreReady() && shop->TryGet(productId, product);
}

void ShopButton::Purchase() {
    auto* shop = Gameplay::ShopController::Instance();
    if (!shop) return;
    if (IsAvailable()) {
        shop->Purchase(productId);
        return;
    }
    // A store that is ready but lacks this product is not opening, so it gets the unavailable
    // message.
    const bool opening = !shop->IsStoreUnavailable() && !shop->IsStoreReady();
    Modals::MessageModal::Show(opening ? storeOpeningMessage : storeUnavailableMessage);
}

void ShopButton::ShowAvailability(bool available) {
    if (engine::ui::Graphic* face = priceFace.Get()) face->color = available ? faceColor_ : unavailableColor;
    if (engine::ui::Graphic* lip = priceLip.Get()) {
        const engine::Color c = unavailableColor;
        // The lip is the face's colour darkened to 80 percent with its alpha kept: 0.5 becomes
        // 0.4.
        lip->color = available ? lipColor_ : engine::Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
    }
}

void ShopButton::UpdateProductStuff() {
    auto* shop = Gameplay::ShopController::Instance();
    const Gameplay::ShopController::ProductEntity* product = nullptr;
    if (!shop || !shop->TryGet(productId, product)) return;
    const std::vector<const Data::Boosts::Boost*> content = product->Content();
    // Paired by index up to the shorter list: three boosts and two slots fill two, and spare slots
    // keep their text.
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
    ShowAvailability(IsAvailable());
    // The store's localised price wins; until it is known the catalogue's price tier stands in,
    // shown in the unavailable colour.
    if (shop->TryGet(productId, product)) {
        text = ShopPriceText::FromLocalized(product->localizedPriceString);
    } else if (shop->TryGet(productId, item)) {
        text = ShopPriceText::FromPriceTier(item->applePriceTier);
    }
    // A product found in neither place leaves the label as it was.
    if (auto* label = price.Get(); label && text) label->SetText(*text);
}

}  // namespace UI::Menu
