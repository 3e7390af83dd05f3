// What the game makes of the store's and the purchases' files when they were damaged or crafted, and of
// a record it could not save: each purchase is paid once and only with what its product holds, ids never
// repeat, a flood of strange transactions is logged in a line or two, and the store hears Complete only
// for what is on disk.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <set>
#include <string>

#include "data/progress.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "services/store/pending_purchases.h"
#include "tests/common/store_fixture.h"
#include "ui/modals/boost_modals.h"

namespace StoreTesting {
namespace {

using Json = nlohmann::json;

class StoreFiles : public StoreGame {
protected:
    void Write(std::string_view name, const std::string& text) {
        engine::DataFolder folder(dir);
        ASSERT_TRUE(folder.WriteText(name, text));
    }
    // Buys a product through the store's window; the new transaction's id.
    std::string Buy(const char* productId) {
        Shop()->Purchase(productId);
        driver->Step(2);
        Store::StoreConfirmWindow* window = TestStore()->Window();
        EXPECT_NE(window, nullptr);
        if (!window) return "";
        const size_t pending = Shop()->Purchases().Pending().size();
        Tap(window->buy.Get());
        EXPECT_EQ(Shop()->Purchases().Pending().size(), pending + 1) << "the purchase was not recorded";
        return Shop()->Purchases().Pending().empty() ? "" : Shop()->Purchases().Pending().back().transactionId;
    }
};

// A store file that is lost, unreadable or at the end of its counter starts a new series of ids, so
// the next purchase cannot match one the saved game has delivered already.
TEST_F(StoreFiles, TransactionIdsNeverRepeatAfterTheStoreFileIsLostOrDamaged) {
    Start();
    const std::string first = Buy(gemsPouch);
    ClaimBoostWindows();
    Quit();
    struct Case {
        const char* name;
        std::string storeFile;  // empty: no file at all
        const char* logged;     // empty: nothing to say
    };
    const Case cases[] = {
        {"lost", "", ""},
        {"not JSON", "{\"nextTransaction\": 2, \"open\": [", "cannot be read"},
        {"counter at its end", R"({"version": 1, "nextTransaction": )" + std::to_string(std::numeric_limits<long long>::max()) + "}",
         "its transaction counter cannot be used"},
        {"counter back at the start", R"({"version": 1, "nextTransaction": 1})", ""},
        {"negative counter", R"({"version": 1, "nextTransaction": -5})", "its transaction counter cannot be used"},
    };
    std::set<std::string> ids{first};
    double hard = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DataFolder folder(dir);
        folder.Remove(Store::LocalTestStore::fileName);
        if (!c.storeFile.empty()) Write(Store::LocalTestStore::fileName, c.storeFile);
        engine::ScopedLogCapture log;
        Start();
        hard = Hard();
        const std::string id = Buy(gemsPouch);
        EXPECT_TRUE(ids.insert(id).second) << id << " was used before";
        EXPECT_EQ(ClaimBoostWindows(), 1);
        EXPECT_EQ(Hard(), hard + 80) << "the purchase paid nothing";
        if (*c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        }
        Quit();
    }
}

// A purchases file of an earlier version, crafted: one purchase of the starter pack listing 20,000
// boosts, a second listed twice, and one the saved game has delivered already. Each purchase is handed
// out once with what its product holds, and the file is read once and then left behind.
TEST_F(StoreFiles, ACraftedPurchasesFileDeliversEachPurchaseOnceWithWhatItsProductHolds) {
    Start();
    const double hard = Hard();
    Quit();
    Json many = Json::array();
    for (int i = 0; i < 20000; ++i) many.push_back("GemsPouch");
    const Json file = {{"version", 1},
                       {"pending",
                        {{{"transaction", "big"}, {"product", starterPack}, {"boosts", many}},
                         {{"transaction", "twice"}, {"product", gemsPouch}, {"boosts", {"GemsPouch"}}},
                         {{"transaction", "twice"}, {"product", gemsPouch}, {"boosts", {"GemsPouch"}}},
                         {{"transaction", "old"}, {"product", gemsPouch}, {"boosts", {"GemsPouch"}}}}},
                       {"delivered", {"old"}}};
    Write(Store::PendingPurchases::fileName, file.dump());

    engine::ScopedLogCapture log;
    Start();
    EXPECT_FALSE(engine::DataFolder(dir).Exists(Store::PendingPurchases::fileName)) << "read again at every start";
    EXPECT_TRUE(log->Contains("is listed twice; it is delivered once"));
    EXPECT_TRUE(log->Contains("is delivered already; it is not delivered again"));
    EXPECT_TRUE(log->Contains("boosts that its product does not hold"));
    // The gems pouch of "big" (its product holds one) and that of "twice".
    EXPECT_EQ(ClaimBoostWindows(), 2);
    EXPECT_EQ(Hard(), hard + 160);
    EXPECT_TRUE(Shop()->Purchases().Pending().empty());
    EXPECT_TRUE(Shop()->Purchases().IsDelivered("big"));
    Quit();

    Start();
    EXPECT_EQ(OpenBoostWindows(), 0);
    EXPECT_EQ(Hard(), hard + 160);
}

// Transactions of products this game does not sell, by the thousand: all stay open, and the log says so
// in a line or two rather than once each.
TEST_F(StoreFiles, AFloodOfUnknownProductsIsLoggedOnceWithACount) {
    Json open = Json::array();
    for (int i = 0; i < 10000; ++i) open.push_back({{"transaction", "t" + std::to_string(i)}, {"product", "landmarks.gone"}});
    Write(Store::LocalTestStore::fileName, Json{{"version", 1}, {"nextTransaction", 10001}, {"open", open}}.dump());
    engine::ScopedLogCapture log;
    Start();
    EXPECT_EQ(TestStore()->OpenTransactions().size(), 10000u);
    EXPECT_EQ(log->Count("unknown product"), 2u);
    EXPECT_TRUE(log->Contains("ShopController: 9999 more purchases of unknown products left pending"));
}

// A record the game could not write is not confirmed to the store: it keeps the transaction open and
// hands it over again, which then completes it without paying a second time.
TEST_F(StoreFiles, APurchaseWhoseRecordCannotBeWrittenStaysOpenAtTheStore) {
    Start();
    const double hard = Hard();
    const Store::Product* product = nullptr;
    ASSERT_TRUE(Shop()->TryGet(gemsPouch, product));
    const Store::PurchaseEvent purchase{*product, "unsaved-1"};

    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::FailBeforeRename);
    const Store::ProcessingResult first = Shop()->ProcessPurchase(purchase);
    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    EXPECT_EQ(first, Store::ProcessingResult::Pending);
    driver->RunSeconds(0.6);  // the window has slid in
    EXPECT_EQ(OpenBoostWindows(), 1) << "the player gets the purchase at once all the same";

    // Handed over again (a restore, the next start): recorded already, and now it can be saved.
    EXPECT_EQ(Shop()->ProcessPurchase(purchase), Store::ProcessingResult::Complete);
    EXPECT_EQ(OpenBoostWindows(), 1);
    EXPECT_EQ(ClaimBoostWindows(), 1);
    EXPECT_EQ(Hard(), hard + 80);
    EXPECT_EQ(Shop()->ProcessPurchase(purchase), Store::ProcessingResult::Complete);
    EXPECT_EQ(OpenBoostWindows(), 0);
    EXPECT_EQ(Hard(), hard + 80);
}

}  // namespace
}  // namespace StoreTesting
