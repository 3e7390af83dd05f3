// Purchases through the local test store, answered in its confirm window as a player would: a bought
// product opens one paid window per boost and pays each boost once; every failure reaches analytics
// and the player; a store that is not ready refuses; restores never mark later purchases.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "data/progress.h"
#include "engine/data_folder.h"
#include "services/store/pending_purchases.h"
#include "framework/init_framework.h"
#include "tests/common/store_fixture.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/message_modal.h"

namespace StoreTesting {
namespace {

using Store::PurchaseFailureReason;
using InitMode = Store::LocalTestStore::InitMode;

std::string Text(const Movrelle::AnalyticsParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it != parameters.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : "";
}
bool Flag(const Movrelle::AnalyticsParameters& parameters, const std::string& key) {
    auto it = parameters.find(key);
    return it != parameters.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

size_t QueuedBoosts(const std::string& name) {
    size_t n = 0;
    for (const auto& b : Data::Progress::Instance()->TemporalBoosts()) n += b.name == name;
    return n;
}

using StorePurchase = StoreGame;

TEST_F(StorePurchase, ABoughtProductOpensAPaidWindowPerBoostAndPaysEachOnce) {
    Start();
    ASSERT_TRUE(Common::InitFramework::IsInitialized(Shop()));
    const Store::Product* product = nullptr;
    ASSERT_TRUE(Shop()->TryGet(starterPack, product));
    EXPECT_EQ(product->localizedPriceString, "$2.99");
    const double hard = Hard();

    Shop()->Purchase(starterPack);
    driver->Step(2);
    Store::StoreConfirmWindow* window = TestStore()->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->productTitle->GetText(), "Starter pack");
    EXPECT_EQ(window->price->GetText(), "$2.99");
    Tap(window->buy.Get());
    EXPECT_EQ(TestStore()->Window(), nullptr);

    // Three windows, already paid; the last boost of the list on top.
    ASSERT_EQ(OpenBoostWindows(), 3);
    auto* last = engine->FindComponent<UI::Modals::BoostPassiveIncomeModal>();
    auto* first = engine->FindComponent<UI::Modals::BoostMoneyHardModal>();
    ASSERT_TRUE(last && first);
    EXPECT_GT(last->SortingOrder(), first->SortingOrder());
    EXPECT_TRUE(last->IsActivated() && first->IsActivated());
    // Charged and recorded, nothing applied before the player collects it.
    EXPECT_TRUE(TestStore()->OpenTransactions().empty());
    ASSERT_EQ(Shop()->Purchases().Pending().size(), 1u);
    EXPECT_EQ(Shop()->Purchases().Pending()[0].boosts.size(), 3u);
    EXPECT_EQ(Hard(), hard);

    EXPECT_EQ(ClaimBoostWindows(), 3);
    EXPECT_EQ(Hard(), hard + 80);
    EXPECT_EQ(QueuedBoosts("IncomeRateLong"), 1u);
    EXPECT_TRUE(Shop()->Purchases().Pending().empty());
    driver->RunSeconds(2);
    EXPECT_EQ(Hard(), hard + 80);

    ASSERT_EQ(Events("purchase_received").size(), 1u);
    EXPECT_EQ(Text(Events("purchase_received")[0].parameters, "product"), starterPack);
    EXPECT_EQ(Events("purchase_impression").size(), 1u);
    EXPECT_TRUE(Events("purchase_restored").empty());
    EXPECT_TRUE(Events("IAP_failed").empty());
}

// Closed as a player closes it, with the windows still up: the windows hand their boosts over at the
// quit, so the next start has nothing left to deliver and pays nothing twice.
TEST_F(StorePurchase, APurchaseLeftInItsWindowsAtQuitIsAppliedOnceAndNotDeliveredAgain) {
    Start();
    const double hard = Hard();
    Shop()->Purchase(starterPack);
    driver->Step(2);
    ASSERT_NE(TestStore()->Window(), nullptr);
    Tap(TestStore()->Window()->buy.Get());
    ASSERT_EQ(OpenBoostWindows(), 3);
    Quit();

    Start();
    EXPECT_EQ(OpenBoostWindows(), 0);
    EXPECT_EQ(Hard(), hard + 80);
    EXPECT_EQ(QueuedBoosts("IncomeRateLong"), 1u);
    EXPECT_TRUE(Shop()->Purchases().Pending().empty());
}

TEST_F(StorePurchase, EachFailureChosenInTheWindowIsReportedAndGrantsNothing) {
    Start();
    const double hard = Hard();
    struct Case {
        PurchaseFailureReason reason;
        bool withCancel;  // the window's Cancel button rather than a failure button
    };
    const Case cases[] = {
        {PurchaseFailureReason::UserCancelled, true},          {PurchaseFailureReason::PaymentDeclined, false},
        {PurchaseFailureReason::ProductUnavailable, false},    {PurchaseFailureReason::SignatureInvalid, false},
        {PurchaseFailureReason::DuplicateTransaction, false},  {PurchaseFailureReason::ExistingPurchasePending, false},
        {PurchaseFailureReason::PurchasingUnavailable, false}, {PurchaseFailureReason::Unknown, false},
    };
    size_t failures = 0;
    for (const Case& c : cases) {
        const std::string name(Store::NameOf(c.reason));
        SCOPED_TRACE(name);
        Shop()->Purchase(gemsPouch);
        driver->Step(2);
        Store::StoreConfirmWindow* window = TestStore()->Window();
        ASSERT_NE(window, nullptr);
        Tap(c.withCancel ? window->cancel.Get() : window->FailButton(c.reason));
        EXPECT_EQ(TestStore()->Window(), nullptr);
        const auto failed = Events("IAP_failed");
        ASSERT_EQ(failed.size(), ++failures);
        EXPECT_EQ(Text(failed.back().parameters, "cause"), name);
        EXPECT_FALSE(Flag(failed.back().parameters, "restore"));
        EXPECT_NE(engine->FindComponent<UI::Modals::MessageModal>(), nullptr) << "the player was not told";
        EXPECT_EQ(OpenBoostWindows(), 0);
        EXPECT_TRUE(Shop()->Purchases().Pending().empty());
        EXPECT_TRUE(TestStore()->OpenTransactions().empty());
        driver->RunSeconds(6);  // the message goes
    }
    EXPECT_EQ(Hard(), hard);
    EXPECT_TRUE(Events("purchase_received").empty());
}

TEST_F(StorePurchase, ASecondPurchaseWhileOneWaitsForThePlayerFailsAsPending) {
    Start();
    Shop()->Purchase(gemsPouch);
    driver->Step(2);
    Shop()->Purchase(starterPack);
    const auto failed = Events("IAP_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(Text(failed[0].parameters, "cause"), "ExistingPurchasePending");
    // The first one is still there to answer.
    ASSERT_NE(TestStore()->Window(), nullptr);
    EXPECT_EQ(TestStore()->AwaitedProduct(), std::optional<std::string>(gemsPouch));
}

TEST_F(StorePurchase, WithoutAReadyStoreAPurchaseFailsAtOnceAsUnavailable) {
    struct Case {
        const char* name;
        Store::StoreLocator::Configuration configuration;
    };
    Store::StoreLocator::Configuration failing, none;
    failing.initMode = InitMode::Fail;
    none.backend = Store::StoreLocator::Backend::None;
    for (const Case& c : {Case{"start fails", failing}, Case{"no store", none}}) {
        SCOPED_TRACE(c.name);
        Start(c.configuration);
        EXPECT_FALSE(Common::InitFramework::IsInitialized(Shop()));
        const Store::Product* product = nullptr;
        EXPECT_FALSE(Shop()->TryGet(gemsPouch, product));
        Shop()->Purchase(gemsPouch);
        driver->Step(2);
        EXPECT_EQ(TestStore() ? TestStore()->Window() : nullptr, nullptr);
        const auto failed = Events("IAP_failed");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(Text(failed[0].parameters, "cause"), "PurchasingUnavailable");
        EXPECT_NE(engine->FindComponent<UI::Modals::MessageModal>(), nullptr);
        Quit();
    }
}

TEST_F(StorePurchase, ALateStoreSellsOnlyOnceItIsReady) {
    Store::StoreLocator::Configuration late;
    late.initMode = InitMode::Late;
    late.lateSeconds = 20;
    Start(late);
    EXPECT_FALSE(Common::InitFramework::IsInitialized(Shop()));
    const Store::Product* product = nullptr;
    EXPECT_FALSE(Shop()->TryGet(gemsPouch, product));
    const Store::ProductCatalog::Item* item = nullptr;
    ASSERT_TRUE(Shop()->TryGet(gemsPouch, item));  // the catalogue is there from the start
    EXPECT_EQ(item->applePriceTier, 1);
    Shop()->Purchase(gemsPouch);
    EXPECT_EQ(Events("IAP_failed").size(), 1u);

    ASSERT_TRUE(driver->RunUntil([this] { return Common::InitFramework::IsInitialized(Shop()); }, 60 * 40));
    ASSERT_TRUE(Shop()->TryGet(gemsPouch, product));
    const double hard = Hard();
    Shop()->Purchase(gemsPouch);
    driver->Step(2);
    ASSERT_NE(TestStore()->Window(), nullptr);
    Tap(TestStore()->Window()->buy.Get());
    EXPECT_EQ(ClaimBoostWindows(), 1);
    EXPECT_EQ(Hard(), hard + 80);
}

// A restore that ends at once (no ready store, or a platform without restores) must not leave the
// restoring mark on: the next purchase is a new one, not a restored one.
TEST_F(StorePurchase, ARestoreThatEndsAtOnceLeavesLaterPurchasesNew) {
    struct Case {
        const char* name;
        InitMode initMode;
        bool canRestore;
        bool fails;
    };
    const Case cases[] = {
        {"store not ready yet", InitMode::Late, false, true},
        {"platform without restores", InitMode::Succeed, false, true},
        {"restore finished", InitMode::Succeed, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store::StoreLocator::Configuration configuration;
        configuration.initMode = c.initMode;
        configuration.lateSeconds = 20;
        configuration.canRestore = c.canRestore;
        Start(configuration);
        Shop()->Restore();
        EXPECT_FALSE(Shop()->IsRestoration());
        const auto failed = Events("IAP_failed");
        ASSERT_EQ(failed.size(), c.fails ? 1u : 0u);
        if (c.fails) {
            EXPECT_EQ(Text(failed[0].parameters, "cause"), "PurchasingUnavailable");
            EXPECT_TRUE(Flag(failed[0].parameters, "restore"));
            EXPECT_NE(engine->FindComponent<UI::Modals::MessageModal>(), nullptr) << "the player was not told";
        }
        ASSERT_TRUE(driver->RunUntil([this] { return Common::InitFramework::IsInitialized(Shop()); }, 60 * 40));
        Shop()->Purchase(gemsPouch);
        driver->Step(2);
        ASSERT_NE(TestStore()->Window(), nullptr);
        Tap(TestStore()->Window()->buy.Get());
        ClaimBoostWindows();
        EXPECT_EQ(Events("purchase_received").size(), 1u);
        EXPECT_TRUE(Events("purchase_restored").empty());
        Quit();
    }
}

// What the store hands over at its start: a transaction the game has delivered already is completed
// without paying again; one for a product the game does not know stays open and grants nothing.
TEST_F(StorePurchase, TransactionsHandedOverAgainAreNotPaidTwiceAndUnknownOnesStayOpen) {
    {
        engine::DataFolder folder(dir);
        ASSERT_TRUE(folder.WriteText(Store::LocalTestStore::fileName,
                                     R"({"version": 1, "nextTransaction": 9, "open": [)"
                                     R"({"transaction": "test-5", "product": "landmarks.gems_pouch"},)"
                                     R"({"transaction": "test-6", "product": "landmarks.not_sold_here"}]})"));
        ASSERT_TRUE(folder.WriteText(Store::PendingPurchases::fileName, R"({"version": 1, "pending": [], "delivered": ["test-5"]})"));
    }
    Start();
    EXPECT_EQ(OpenBoostWindows(), 0);
    ASSERT_EQ(TestStore()->OpenTransactions().size(), 1u);
    EXPECT_EQ(TestStore()->OpenTransactions()[0].transactionId, "test-6");
    EXPECT_TRUE(Shop()->Purchases().Pending().empty());
    EXPECT_TRUE(Events("purchase_received").empty());
    // New transactions cannot take an id of the old numbering, set back or not.
    Shop()->Purchase(gemsPouch);
    driver->Step(2);
    Tap(TestStore()->Window()->buy.Get());
    ASSERT_EQ(Shop()->Purchases().Pending().size(), 1u);
    const std::string id = Shop()->Purchases().Pending()[0].transactionId;
    EXPECT_TRUE(id.starts_with("test-") && id.size() > std::string("test-9").size()) << id;
    EXPECT_FALSE(id == "test-5" || id == "test-6" || id == "test-9") << id;
}

}  // namespace
}  // namespace StoreTesting
