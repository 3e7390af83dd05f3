// The balance as a downloadable asset: when it asks for its table, what it logs, which values it ends up
// with, and that it becomes ready and initialised exactly once per enable.

#include <gtest/gtest.h>

#include <string>

#include "data/balance.h"
#include "data/elements.h"
#include "framework/init_framework.h"
#include "tests/data/remote_fixture.h"
#include "tests/common/data_test_support.h"

namespace {

using Data::Balance;
using Behaviour = Data::Balance::FetchBehaviour;

// Answers are registered and requests counted under this address, so a test that expects no
// traffic asks for a count of 0 here.
constexpr const char* kUrl = "http://balance.test/balance.tsv";
// The element name matches the one the fixture registers, and the second column, 10, is what the
// arriving-download test reads back as the price base.
const std::string kElementRow = "Stone\t10\t1.15\t0\t0.5\t1.2\t0\t50\t2\t0\t20";

// What the asset holds before any download.
const std::string kStoredTable = DataTest::TableText(
    {"moneySoftInitial\t1000", "moneyHardInitial\t25", "", "building\tStored", kElementRow});
// Leaves out moneyHardInitial, which must therefore keep its stored value.
const std::string kDownloadedTable =
    DataTest::TableText({"moneySoftInitial\t4242", "", "building\tDownloaded", kElementRow});

// A test sets the transport's answer first, then calls Enable, then steps frames. The order
// matters because the request goes out inside Enable, before a frame has run.
class BalanceDownload : public RemoteTest::RemoteFixture {
protected:
    BalanceDownload() {
        // Registered ahead of the balance because the factory in Enable dereferences the elements
        // instance while it reads the stored table.
        engine->GetAssets().RegisterData(Data::Elements::AssetPath(), [] { return DataTest::MakeElements({"Stone"}); });
    }

    // The asset as content would make it; reading Instance enables it, which starts the download.
    Balance* Enable(std::string url, Behaviour behaviour) {
        // Both values are captured by copy, so the registered factory does not depend on
        // parameters that end with this call.
        engine->GetAssets().RegisterData(Balance::AssetPath(), [url, behaviour] {
            auto balance = std::make_unique<Balance>();
            balance->dataURL = url;
            balance->fetchBehaviour = behaviour;
            // The stored table is read before the asset is enabled. A skipped or failed download
            // then has 1000, 25 and the building "Stored" to fall back on.
            balance->OnData(Data::SplitTable(kStoredTable), *Data::Elements::Instance());
            return balance;
        });
        Balance* balance = Balance::Instance();
        // The handler is added after the enable, so an initialisation that finishes inside the
        // enable is not counted, while one that waits for a download is. A null balance is handed
        // back for the caller's ASSERT_NE to report.
        if (balance) balance->OnInitialized().Add([this] { ++initialisedReports; });
        return balance;
    }

    static bool HasBuilding(const Balance& balance, std::string_view name) {
        // Indexing yields a reference even for a name the balance does not hold. Absence is
        // therefore recognised by the address of the shared Mock() object, and the owner check
        // adds that a found building is linked to this very balance.
        const auto& building = balance[name];
        return &building != &Balance::BuildingBalance::Mock() && building.Owner() == &balance;
    }
    static void ExpectStoredValues(const Balance& balance) {
        EXPECT_EQ(balance.MoneySoftInitial(), 1000);
        EXPECT_EQ(balance.MoneyHardInitial(), 25);
        EXPECT_TRUE(HasBuilding(balance, "Stored")) << "stored building, linked";
        // The count catches a download that added its building beside the stored one, which the
        // name check alone would miss.
        EXPECT_EQ(balance.Buildings().size(), 1u);
    }

    int initialisedReports = 0;  // counted from just after the enable
};

// --- fetching off

class FetchingOff : public BalanceDownload, public ::testing::WithParamInterface<Behaviour> {};

TEST_P(FetchingOff, ReadyAtOnceWithStoredValuesAndNoRequest) {
    Balance* balance = Enable(kUrl, GetParam());
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(balance->IsReady()) << "ready inside the enable, before any frame";
    EXPECT_TRUE(Common::InitFramework::IsInitialized(balance));
    // "True" is expected although nothing was downloaded: a skipped fetch counts as success,
    // whereas a blank address or a failed request logs "False".
    EXPECT_TRUE(LoggedInOrder({"Balance: No auto-fetching", "Balance fetched: True"})) << LogText();
    // The capital A matters, since the line "No auto-fetching" is present and must not match.
    EXPECT_FALSE(log->Contains("Auto-fetching")) << LogText();

    // Further frames give a late request or a second report the chance to show up.
    driver.Step(120);
    EXPECT_EQ(transport->RequestCount(kUrl), 0);
    EXPECT_EQ(log->Count("Balance fetched:"), 1u);
    ExpectStoredValues(*balance);
}

// AutoIfDevelopmentBuild stands beside Manual because it is expected to start no request in this
// test setup either.
INSTANTIATE_TEST_SUITE_P(Behaviours, FetchingOff, ::testing::Values(Behaviour::Manual, Behaviour::AutoIfDevelopmentBuild));

// --- no address

class NoAddress : public BalanceDownload, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoAddress, WarnsAndIsReadyWithStoredValues) {
    Balance* balance = Enable(GetParam(), Behaviour::Auto);
    ASSERT_NE(balance, nullptr);
    // A fetch that cannot start still ends in readiness, inside the enable; otherwise whatever
    // waits for the balance would wait for good.
    EXPECT_TRUE(balance->IsReady());
    EXPECT_TRUE(LoggedInOrder({"Balance: Auto-fetching", "Balance: Data URL is empty", "Balance fetched: False"}))
        << LogText();
    // LoggedAs compares the whole line, unlike the substring search in LoggedInOrder, so extra
    // text in the warning would fail here.
    EXPECT_TRUE(LoggedAs("Balance: Data URL is empty", engine::LogLevel::Warning));
    EXPECT_FALSE(log->Contains("Requesting data...")) << "no request for a blank address";
    EXPECT_EQ(Common::InitFramework::IsInitialized(balance), true);
    ExpectStoredValues(*balance);
}

// Addresses made of spaces, tabs or line ends must take the same path as one without characters,
// so a plain length test in the asset would not be enough.
INSTANTIATE_TEST_SUITE_P(BlankAddresses, NoAddress, ::testing::Values("", " \t ", "\r\n"));

// --- a download that arrives

TEST_F(BalanceDownload, AnswerReplacesStoredValuesAndBuildings) {
    // The half-second delay opens a window in which the asset is enabled but not yet ready.
    transport->Answer(kUrl, 200, kDownloadedTable, 0.5);
    Balance* balance = Enable(kUrl, Behaviour::Auto);
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(balance->IsReady()) << "not before the answer";
    EXPECT_FALSE(Common::InitFramework::IsInitialized(balance));
    EXPECT_EQ(transport->RequestCount(kUrl), 1);

    ASSERT_TRUE(StepUntil([&] { return balance->IsReady(); }, 2));
    // The request left before the first frame, so the 0.5 s delay can be compared with real time
    // directly.
    EXPECT_GE(engine::Time::RealTime(), 0.5);
    EXPECT_TRUE(LoggedInOrder({"Balance: Auto-fetching", "Balance: Requesting data...", "Balance: Response accepted",
                               "Balance: Data is ready", "Balance fetched: True"}))
        << LogText();
    // Single values merge while buildings are replaced: 1000 becomes 4242, 25 stays, and "Stored"
    // gives way to "Downloaded".
    EXPECT_EQ(balance->MoneySoftInitial(), 4242);
    EXPECT_EQ(balance->MoneyHardInitial(), 25) << "a row the table leaves out keeps the stored value";
    ASSERT_EQ(balance->Buildings().size(), 1u) << "the buildings are exactly the downloaded ones";
    EXPECT_TRUE(HasBuilding(*balance, "Downloaded"));
    EXPECT_FALSE(HasBuilding(*balance, "Stored"));
    EXPECT_DOUBLE_EQ((*balance)["Downloaded"][(*Data::Elements::Instance())["Stone"]].Price().Base(), 10);

    driver.Step(600);
    // The count is 1 here because the handler was already attached when the answer completed the
    // initialisation.
    EXPECT_EQ(initialisedReports, 1);
    EXPECT_EQ(log->Count("Balance fetched:"), 1u);
    EXPECT_EQ(transport->RequestCount(kUrl), 1) << "one download per enable";
    EXPECT_EQ(engine::Web::PendingCount(), 0u) << "the request was released";
}

// --- downloads that fail

struct Failure {
    const char* name;
    // A function rather than a ready answer, because the parameters are built before a fixture and
    // its transport exist; the test calls it before enabling.
    std::function<void(engine::TestTransport&)> reply;
    const char* warning;
    double readyAt;  // real time at which the failure is known
};

class FailedDownload : public BalanceDownload, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedDownload, WarnsAndKeepsStoredValues) {
    const Failure& failure = GetParam();
    failure.reply(*transport);
    Balance* balance = Enable(kUrl, Behaviour::Auto);
    ASSERT_NE(balance, nullptr);

    // Readiness must fall within 0.05 s either side of readyAt, for example between 0.95 and 1.05
    // for the network error. For readyAt 0 the target is -0.05, which real time has already
    // passed.
    StepUntilRealTime(failure.readyAt - 0.05);
    EXPECT_FALSE(balance->IsReady()) << "not before the failure is known";
    ASSERT_TRUE(StepUntil([&] { return balance->IsReady(); }, 1));
    EXPECT_LT(engine::Time::RealTime(), failure.readyAt + 0.05);

    const std::string warning = std::string("Balance: Request data error: ") + failure.warning;
    EXPECT_TRUE(LoggedInOrder({"Balance: Requesting data...", warning, "Balance fetched: False"})) << LogText();
    EXPECT_TRUE(LoggedAs(warning, engine::LogLevel::Warning)) << LogText();
    // The 404 and 500 replies carry a valid table in their bodies, so this and the stored values
    // show that the status decides before the body is used.
    EXPECT_FALSE(log->Contains("Response accepted"));
    ExpectStoredValues(*balance);

    driver.Step(600);
    EXPECT_EQ(initialisedReports, 1);
    EXPECT_EQ(log->Count("Balance fetched:"), 1u);
    // This covers the time-out too: its request must be released rather than kept for the answer
    // due at 6 s.
    EXPECT_EQ(engine::Web::PendingCount(), 0u);
}

// The last argument names the cases. GoogleTest needs such names to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedDownload,
    ::testing::Values(
        Failure{"HttpError", [](engine::TestTransport& t) { t.Answer(kUrl, 404, kDownloadedTable, 0.2); },
                "HTTP/1.1 404 Not Found", 0.2},
        Failure{"ServerError", [](engine::TestTransport& t) { t.Answer(kUrl, 500, kDownloadedTable); },
                "HTTP/1.1 500 Internal Server Error", 0},
        Failure{"NetworkError", [](engine::TestTransport& t) { t.Fail(kUrl, "Cannot resolve destination host", 1); },
                "Cannot resolve destination host", 1},
        // The answer would come after the asset's 5 s time-out.
        Failure{"TimeOut", [](engine::TestTransport& t) { t.Answer(kUrl, 200, kDownloadedTable, 6); },
                "Request timeout", 5}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// --- enables

TEST_F(BalanceDownload, EachEnableIsReadyAndInitialisedOnce) {
    // Manual makes readiness immediate, so the loop can check it straight after OnEnable without
    // stepping frames.
    Balance* balance = Enable(kUrl, Behaviour::Manual);
    ASSERT_NE(balance, nullptr);
    // Counting starts at 2 because Enable was the first. At enable 2 the log holds two "fetched"
    // lines but only one counted report, since the first came before the handler was attached.
    for (int enable = 2; enable <= 3; ++enable) {
        SCOPED_TRACE(enable);
        balance->OnDisable();
        EXPECT_FALSE(balance->IsReady());
        balance->OnEnable();
        EXPECT_TRUE(balance->IsReady());
        EXPECT_EQ(log->Count("Balance fetched: True"), static_cast<size_t>(enable));
        EXPECT_EQ(initialisedReports, enable - 1);
    }
}

TEST_F(BalanceDownload, ADownloadStartedBeforeADisableDoesNotMakeTheNextEnableReady) {
    transport->Answer(kUrl, 200, kDownloadedTable, 1);
    Balance* balance = Enable(kUrl, Behaviour::Auto);
    ASSERT_NE(balance, nullptr);
    // Half-way to the answer due at 1 s, so the disable meets a request still under way.
    StepUntilRealTime(0.5);
    balance->OnDisable();
    driver.Step(2);
    EXPECT_EQ(engine::Web::PendingCount(), 0u) << "the disable dropped the request";

    // The second request leaves just after 0.5 s and is due at about 2.5 s. At 2 s the first
    // answer would be overdue and the second not yet there, which tells the two apart.
    transport->Answer(kUrl, 200, kDownloadedTable, 2);
    balance->OnEnable();
    StepUntilRealTime(2);
    EXPECT_FALSE(balance->IsReady()) << "the first answer was due at 1 s; only the new request counts";
    EXPECT_FALSE(log->Contains("Response accepted"));
    EXPECT_EQ(transport->RequestCount(kUrl), 2);

    ASSERT_TRUE(StepUntil([&] { return balance->IsReady(); }, 1));
    EXPECT_EQ(balance->MoneySoftInitial(), 4242);
    // The interrupted enable must log no result of its own, so the single line belongs to the
    // second one.
    EXPECT_EQ(log->Count("Balance fetched:"), 1u);
    EXPECT_EQ(initialisedReports, 1);
}

}  // namespace
