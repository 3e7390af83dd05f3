// The shop body's template: one card per product of the store, each a button with what the product
// holds and its price.

#include <string>
#include <vector>

#include "content/menu/menu_kit.h"
#include "content/store/store_content.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "framework/localize_text.h"
#include "ui/menu/shop/menu_body_shop.h"
#include "ui/menu/shop/shop_button.h"
#include "ui/widgets/boost_icons.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

constexpr float cardHeight = 128;
constexpr size_t stuffShown = 3;

// The boost's own picture for the card: the first boost of the product names it.
std::string IconOf(const std::vector<std::string>& content) {
    if (content.empty()) return "gem";
    const Data::Boosts::Boost* boost = nullptr;
    auto* boosts = Gameplay::BoostsController::IsInstanced() ? Gameplay::BoostsController::Instance() : nullptr;
    if (boosts && boosts->TryGet(content[0], boost) && !boost->Icon().empty()) return boost->Icon();
    return "gem";
}

void BuildCard(SceneObject* list, const Gameplay::ShopController::ProductEntity& product, const std::string& titleKey) {
    SceneObject* card = engine::Current().CreateObject(product.id, list);
    RowCard(*card, cardHeight);
    windows::IconOnGlow(card, {0, 0}, 64, IconOf(product.content));
    // IconOnGlow centres on the parent; move both to the card's left.
    for (const char* part : {"Glow", "Icon"})
        if (SceneObject* o = card->FindChild(part)) {
            RectTransform& r = RectTransform::Of(*o);
            r.SetAnchors({0, 0.5f}, {0, 0.5f});
            r.SetAnchoredPosition({58, 0});
        }

    engine::ui::Text* title = MenuLabel(card, "Title", {0, 0.5f}, {250, 32}, {240, 30}, 25, MenuPalette::Ink());
    auto* localized = title->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = title;
    localized->Id = titleKey;
    localized->letters = Movrelle::LocalizeText::CaseType::Capitalize;

    auto* button = card->AddComponent<engine::ui::Button>();
    button->targetGraphic = card->GetComponent<engine::ui::Image>();
    auto* shop = card->AddComponent<UI::Menu::ShopButton>();
    shop->productId = product.id;

    // What it holds: one small chip per boost, a title over a hint.
    const size_t shown = std::min(product.content.size(), stuffShown);
    // Up to three chips fit between the icon and the price.
    const float chipWidth = shown > 1 ? 86 : 200, gap = 5, left = 112;
    const float titleSize = shown > 2 ? 16 : 18;
    for (size_t i = 0; i < shown; ++i) {
        const float x = left + chipWidth / 2 + static_cast<float>(i) * (chipWidth + gap);
        RectTransform& chip = At("Stuff" + std::to_string(i), card, {0, 0.5f}, {chipWidth, 54}, {x, -22});
        windows::Rounded(chip, Color::Rgb(248, 242, 230), 14)->raycastTarget = false;
        UI::Menu::ShopButton::ProductStuffUI stuff;
        stuff.title = MenuLabel(&chip.Owner(), "Title", {0.5f, 0.5f}, {chipWidth - 8, 24}, {0, 11}, titleSize, MenuPalette::Ink(),
                                engine::ui::TextAnchor::MiddleCenter);
        stuff.hint = MenuLabel(&chip.Owner(), "Hint", {0.5f, 0.5f}, {chipWidth - 8, 20}, {0, -12}, 14, MenuPalette::Muted(),
                               engine::ui::TextAnchor::MiddleCenter);
        shop->productStuff.push_back(stuff);
    }

    // The price on a green pill at the right.
    const glm::vec2 pill{116, 64};
    RectTransform& priceRect = At("Buy", card, {1, 0.5f}, pill, {-70, 0});
    engine::ui::Image* lip = windows::Rounded(windows::Centered("Lip", &priceRect.Owner(), pill, {0, -4}), Color::Rgb(52, 136, 78), pill.y / 2 - 8);
    lip->raycastTarget = false;
    engine::ui::Image* face = windows::Rounded(windows::Centered("Face", &priceRect.Owner(), pill), MenuPalette::Green(), pill.y / 2 - 8);
    face->raycastTarget = false;
    shop->priceFace = face;
    shop->priceLip = lip;
    shop->price = MenuLabel(&priceRect.Owner(), "Price", {0.5f, 0.5f}, pill, {0, 2}, 26, Color::Rgb(255, 255, 255),
                            engine::ui::TextAnchor::MiddleCenter);
}

}  // namespace

void BuildShopBody(SceneObject& root) {
    const ListBodyParts parts = MakeListBody(root);
    auto* body = root.AddComponent<UI::Menu::MenuBodyShop>();
    WireListBody(*body, parts);
    // The cards come with the template: one per product the game knows, in the order authored.
    const Gameplay::ShopController* shop = Gameplay::ShopController::Instance();
    if (!shop) return;
    for (const auto& product : shop->iapInfos) {
        const Store::ProductCatalog::Item* item = shop->catalog.Find(product.id);
        BuildCard(parts.content, product, item ? item->titleKey : product.id);
    }
}

}  // namespace content::menu
