// The shop's product buttons: the price they show before and after the store is ready, what they say a
// product holds, and the purchase a press starts.

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/init_framework.h"
#include "tests/common/store_fixture.h"
#include "ui/menu/shop/shop_button.h"
#include "ui/menu/shop/shop_price_text.h"
#include "ui/modals/message_modal.h"

namespace StoreTesting {
namespace {

using UI::Menu::ShopPriceText;

// Each case pairs a store's price string with the text of the label. Four spellings of the rouble,
// "руб.", "RUB", "RUR" and "р.", end up as the ₽ sign. A fraction of zeros is dropped, so "99,00
// руб." gives "99 ₽" and "$3.00" gives "$3", while a real fraction stays, as does the space that
// groups thousands in "1 299,50".
TEST(ShopPriceText, LocalisedPricesAreTidiedForTheLabel) {
    struct Case {
        const char* localized;
        const char* shown;
    };
    for (const Case& c : {Case{"99,00 руб.", "99 ₽"}, Case{"149 RUB", "149 ₽"}, Case{"75 RUR", "75 ₽"},
                          Case{"1 299,50 р.", "1 299,50 ₽"}, Case{"$4.99", "$4.99"}, Case{"$3.00", "$3"},
                          Case{"4,99 €", "4,99 €"}}) {
        // All cases share one expectation, so the trace adds the input string to a failure.
        SCOPED_TRACE(c.localized);
        EXPECT_EQ(ShopPriceText::FromLocalized(c.localized), c.shown);
    }
}

// A tier is a whole number of dollars from which one cent is taken, so tier 3 gives 3 - 0.01 =
// 2.99. The result is optional, and callers must handle the empty one that tier 0 gives.
TEST(ShopPriceText, APriceTierGivesDollarsLessACent) {
    EXPECT_EQ(ShopPriceText::FromPriceTier(1), "$0.99");
    EXPECT_EQ(ShopPriceText::FromPriceTier(3), "$2.99");
    EXPECT_EQ(ShopPriceText::FromPriceTier(0), std::nullopt);  // no tier set: no made-up price
}

class ShopButtonTest : public StoreGame {
protected:
    // The colours the face and lip start with. They serve as the reference for whether the button
    // has greyed its pill or put the authored colour back.
    static constexpr engine::Color green{0.3f, 0.8f, 0.4f, 1}, lipGreen{0.2f, 0.5f, 0.3f, 1};
    // The language override is set through a static call rather than on the engine, so it is
    // cleared here to keep a test that switches to Russian from changing the texts of later ones.
    void TearDown() override {
        engine::Device::SetLanguageOverride(std::nullopt);
        StoreGame::TearDown();
    }
    // A button for the product with `stuff` title and hint labels, on a canvas of its own.
    UI::Menu::ShopButton* MakeButton(const std::string& productId, int stuff) {
        engine::SceneObject* root = engine->CreateObject("ShopTest");
        root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(20000);  // over the game's screen
        engine::ui::RectTransform::Of(*root).Stretch();
        // Created inactive and switched on only at the end, so the button first becomes active
        // with its product, price label and pill images already in place.
        engine::SceneObject* object = engine->CreateObject(productId, root, false);
        auto& rect = engine::ui::RectTransform::Of(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({400, 120});
        object->AddComponent<engine::ui::Image>();
        object->AddComponent<engine::ui::Button>();
        auto* button = object->AddComponent<UI::Menu::ShopButton>();
        button->productId = productId;
        button->price = Label(*object, "Price");
        auto* lip = engine->CreateObject("Lip", object)->AddComponent<engine::ui::Image>();
        lip->color = lipGreen;
        auto* face = engine->CreateObject("Face", object)->AddComponent<engine::ui::Image>();
        face->color = green;
        button->priceLip = lip;
        button->priceFace = face;
        // The number of places is independent of what the product holds: the tests ask for two
        // while the pack has three boosts. The first label of each pair is read back as Title(),
        // the second as Hint().
        for (int i = 0; i < stuff; ++i)
            button->productStuff.push_back({Label(*object, "Title" + std::to_string(i)), Label(*object, "Hint" + std::to_string(i))});
        object->SetActive(true);
        return button;
    }
    // The title of the newest message on screen, or "" without one.
    std::string ShownMessageTitle() {
        // One step lets a message requested by the preceding tap come up before the list is read.
        driver->Step();
        const auto& messages = UI::Modals::MessageModal::Messages();
        // The last entry can be an empty reference even when the list is not empty, so both are
        // checked before the title is read.
        if (messages.empty() || !messages.back()) return "";
        const engine::ui::Text* title = messages.back()->messageTitle.Get();
        return title ? title->GetText() : "";
    }
    engine::ui::Text* Label(engine::SceneObject& parent, const std::string& name) {
        return engine->CreateObject(name, &parent)->AddComponent<engine::ui::Text>();
    }
};

TEST_F(ShopButtonTest, BeforeTheStoreIsReadyItShowsTheTierPriceGreyAndATapSaysTheShopIsOpening) {
    Store::StoreLocator::Configuration late;
    late.initMode = Store::LocalTestStore::InitMode::Late;
    // The delay leaves room to build the button and tap it while the store is still starting.
    late.lateSeconds = 20;
    Start(late);
    UI::Menu::ShopButton* button = MakeButton(starterPack, 2);
    EXPECT_EQ(button->price->GetText(), "$2.99");  // tier 3
    EXPECT_FALSE(button->IsAvailable());
    EXPECT_EQ(button->priceFace->color, button->unavailableColor);
    Tap(button->Button());
    // The unavailable button still takes the press: it answers with a message instead of opening
    // the store's window.
    EXPECT_EQ(TestStore()->Window(), nullptr) << "nothing to buy yet";
    EXPECT_EQ(ShownMessageTitle(), "The shop is opening");

    // Ready: the store's own price on the green pill, and the button works.
    ASSERT_TRUE(driver->RunUntil([this] { return Common::InitFramework::IsInitialized(Shop()); }, 60 * 40));
    // This is the button made before the store was ready, so it has to pick up the change by
    // itself.
    EXPECT_TRUE(button->IsAvailable());
    EXPECT_EQ(button->priceFace->color, green);
    EXPECT_EQ(button->price->GetText(), "$2.99");
    Tap(button->Button());
    ASSERT_NE(TestStore()->Window(), nullptr);
    EXPECT_EQ(TestStore()->AwaitedProduct(), std::optional<std::string>(starterPack));
}

TEST_F(ShopButtonTest, AStoreThatFailedToStartGreysThePriceAndATapSaysWhy) {
    Store::StoreLocator::Configuration failing;
    failing.initMode = Store::LocalTestStore::InitMode::Fail;
    Start(failing);
    UI::Menu::ShopButton* button = MakeButton(starterPack, 2);
    // Gives the failed start time to reach the shop and the button before their state is read.
    driver->RunSeconds(1);
    ASSERT_TRUE(Shop()->IsStoreUnavailable());
    EXPECT_EQ(button->priceFace->color, button->unavailableColor);
    // The lip has to change along with the face, but its exact unavailable shade is left open.
    EXPECT_NE(button->priceLip->color, lipGreen);
    // Each press must give the reason again and none may open a purchase window.
    for (int tap = 0; tap < 3; ++tap) {
        Tap(button->Button());
        EXPECT_EQ(TestStore()->Window(), nullptr);
        EXPECT_EQ(ShownMessageTitle(), "The shop is closed") << "tap " << tap + 1;
        driver->RunSeconds(0.5);
    }
}

TEST_F(ShopButtonTest, ItShowsAsManyBoostsAsItHasPlacesForInRoublesAndThePriceTheConfirmWindowNames) {
    // Set before the start, so the shop and store come up with Russian as the language.
    engine::Device::SetLanguageOverride(engine::SystemLanguage::Russian);
    Start();
    UI::Menu::ShopButton* button = MakeButton(starterPack, 2);  // the pack holds three boosts
    EXPECT_EQ(button->price->GetText(), "299 ₽");
    EXPECT_TRUE(button->Button()->Interactable());
    const Gameplay::ShopController::ProductEntity* product = nullptr;
    ASSERT_TRUE(Shop()->TryGet(starterPack, product));
    const auto content = product->Content();
    // Three boosts against two places: the loop below compares the first two in order, and the
    // third has no label to appear on.
    ASSERT_EQ(content.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(button->productStuff[i].Title()->GetText(), content[i]->ButtonTitle());
        EXPECT_EQ(button->productStuff[i].Hint()->GetText(), content[i]->ButtonHint());
    }
    // The loop compares the labels with the product's own texts, so these literals pin what the
    // first boost really says.
    EXPECT_EQ(button->productStuff[0].Title()->GetText(), "80");
    EXPECT_EQ(button->productStuff[0].Hint()->GetText(), "Кристаллы");
    // The confirm window names the same price, in the same form.
    Tap(button->Button());
    ASSERT_NE(TestStore()->Window(), nullptr);
    EXPECT_EQ(TestStore()->Window()->price->GetText(), "299 ₽");
}

}  // namespace
}  // namespace StoreTesting
