// The game's content in this process, with the real HTTP transport, against a real landmarks-server:
// the balance asset reads the table the server serves, and trusted time follows the server's clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "content/content.h"
#include "data/balance.h"
#include "data/elements.h"
#include "data/sync_time.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/web.h"
#include "framework/init_framework.h"
#include "tests/integration/integration_support.h"
#include "tests/server/temp_table.h"

namespace {

class ContentAgainstServer : public ::testing::Test {
protected:
    explicit ContentAgainstServer(std::string servedTable)
        : table(servedTable), server(IntegrationTest::ServerBinary(), {"--table", table.Path()}) {
        engine::Web::ResetTransport();
        engine = std::make_unique<engine::Engine>();
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine, content::ContentOptions{server.BaseUrl() + "/balance.tsv", server.BaseUrl()});
    }
    ~ContentAgainstServer() override {
        driver.reset();
        engine.reset();
        Common::SyncTime::SetHost(std::string(Common::SyncTime::defaultHost));
    }

    // Steps frames as the wall clock goes, since the answers come over the network.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    engine::ScopedLogCapture log;
    TempTable table;
    tests::ServerProcess server;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

// The shipped table with values that it does not hold, so only the download can have put them there.
std::string ServedTable() {
    using IntegrationTest::WithValue;
    return WithValue(WithValue(IntegrationTest::ShippedTable(), "moneySoftInitial", "987654"), "moneyHardInitial", "4321");
}

class ModifiedTable : public ContentAgainstServer {
protected:
    ModifiedTable() : ContentAgainstServer(ServedTable()) {}
};

TEST_F(ModifiedTable, TheBalanceHoldsTheServedValues) {
    Data::Balance* balance = Data::Balance::Instance();
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(balance->IsReady()) << "the answer comes over the network, never inside the enable";
    ASSERT_TRUE(StepUntil([&] { return balance->IsReady(); })) << "no answer from " << server.BaseUrl();

    EXPECT_TRUE(log->Contains("Balance fetched: True"));
    EXPECT_EQ(balance->MoneySoftInitial(), 987654);
    EXPECT_EQ(balance->MoneyHardInitial(), 4321);
    EXPECT_TRUE(Common::InitFramework::IsInitialized(balance));

    // Everything else is as in the shipped copy: the same buildings with the same records.
    Data::Balance shipped;
    shipped.OnData(Data::SplitTable(IntegrationTest::ShippedTable()), *Data::Elements::Instance());
    shipped.Init();
    ASSERT_EQ(balance->Buildings().size(), shipped.Buildings().size());
    for (size_t i = 0; i < shipped.Buildings().size(); ++i) {
        const auto& served = *balance->Buildings()[i];
        const auto& expected = *shipped.Buildings()[i];
        SCOPED_TRACE(expected.Name());
        EXPECT_EQ(served.Name(), expected.Name());
        EXPECT_EQ(&(*balance)[expected.Name()], &served) << "linked under its name";
        EXPECT_EQ(served.MoneySoftIncrement().UpgradesCount(), expected.MoneySoftIncrement().UpgradesCount());
        EXPECT_EQ(served.StartBonusElementsCount(), expected.StartBonusElementsCount());
    }
    EXPECT_TRUE(server.WaitForOutput("GET /balance.tsv 200 ")) << server.Output();
}

TEST_F(ModifiedTable, TrustedTimeFollowsTheServerClock) {
    Common::SyncTime* syncTime = Common::SyncTime::Instance();
    ASSERT_NE(syncTime, nullptr);
    syncTime->Sync();
    ASSERT_TRUE(StepUntil([] { return Common::SyncTime::IsSynced(); })) << "no answer from " << server.BaseUrl();
    // The server and this process read the same system clock; the answer is in whole seconds.
    EXPECT_LT(std::abs(Common::SyncTime::SyncedTime() - Common::SyncTime::DeviceTime()), 2.0);
    EXPECT_TRUE(log->Contains(" at sync"));
    EXPECT_TRUE(server.WaitForOutput("GET /timestamp.php 200 ")) << server.Output();
}

}  // namespace
