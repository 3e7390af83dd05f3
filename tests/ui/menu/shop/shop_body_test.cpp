// The shop tab of the menu: one card per product in the authored order, each selling its product, and a
// purchase from it that reaches the player through the test store's window.

#include <gtest/gtest.h>

#include "tests/common/store_fixture.h"
#include "ui/menu/menu.h"
#include "ui/menu/shop/menu_body_shop.h"
#include "ui/menu/shop/shop_button.h"

namespace StoreTesting {
namespace {

using ShopBody = StoreGame;

TEST_F(ShopBody, TheShopTabSellsEveryProductFromItsCard) {
    Start();
    engine::SceneObject* tab = engine->FindObject("/UI/Menu/Tabs/Shop");
    ASSERT_NE(tab, nullptr);
    Tap(tab);
    driver->RunSeconds(1);  // the panel grows to the shop's height
    auto* body = engine->FindComponent<UI::Menu::MenuBodyShop>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->Owner().ActiveInHierarchy());

    std::vector<std::string> sold;
    for (auto* button : engine->FindComponents<UI::Menu::ShopButton>()) {
        sold.push_back(button->productId);
        EXPECT_TRUE(button->Button()->Interactable()) << button->productId;
        EXPECT_FALSE(button->price->GetText().empty()) << button->productId;
    }
    std::vector<std::string> products;
    for (const auto& product : Shop()->iapInfos) products.push_back(product.id);
    EXPECT_EQ(sold, products);

    // A press on the pack's card starts its purchase; bought, its windows pay it out.
    const double hard = Hard();
    engine::SceneObject* card = engine->FindObject(std::string("/UI/Menu/Bodies/Shop/Viewport/Content/") + starterPack);
    ASSERT_NE(card, nullptr);
    Tap(card->GetComponent<engine::ui::Button>());
    ASSERT_NE(TestStore()->Window(), nullptr);
    EXPECT_EQ(TestStore()->AwaitedProduct(), std::optional<std::string>(starterPack));
    Tap(TestStore()->Window()->buy.Get());
    EXPECT_EQ(ClaimBoostWindows(), 3);
    EXPECT_EQ(Hard(), hard + 80);
}

}  // namespace
}  // namespace StoreTesting
