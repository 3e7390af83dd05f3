// Purchases survive a kill at any moment of their saves. The game itself, as a child process, buys the
// starter pack in the test store and collects its three windows, then buys the gems pouch and collects
// it, as a player taps them. The test build's hook kills it (SIGKILL) inside a save: just before its Nth
// change of the saved game or the store's file, for every N in turn. Each time the game is started
// again, and that restart is killed inside one of its saves too, then started a last time. After that,
// every purchase the store charged for was delivered exactly once: nothing paid twice, nothing lost.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The files that hold what a purchase is and pays; the building slots and settings carry none of it.
constexpr const char* countedFiles = "global.slot,test_store.json,purchases.json";
constexpr double gemsPouchHard = 80;  // both products hold one gems pouch; the starter pack an income boost

constexpr const char* startScript = R"(at 3.0 tap /BonusNewBuildingModal/Panel/Collect
at 5 quit
)";
// The windows stack, the last boost of a product on top; a tap reaches the one on top.
constexpr const char* buyScript = R"(at 2.5 tap /UI/Menu/Tabs/Shop
at 3.0 tap /UI/Menu/Bodies/Shop/Viewport/Content/landmarks.starter_pack
at 3.5 tap /StoreConfirmWindow/Panel/Buy
at 4.5 tap /BoostPassiveIncomeModal/Panel/Claim
at 5.0 tap /BoostIncomeRateModal/Panel/Claim
at 5.5 tap /BoostMoneyHardModal/Panel/Claim
at 6.0 tap /UI/Menu/Bodies/Shop/Viewport/Content/landmarks.gems_pouch
at 6.5 tap /StoreConfirmWindow/Panel/Buy
at 7.5 tap /BoostMoneyHardModal/Panel/Claim
at 8 quit
)";

std::optional<Json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// What was saved once the game got through a clean start after the kills.
struct Outcome {
    int charged = 0;  // purchases the store charged for, from its counter
    std::vector<std::string> chargedIds;
    std::set<std::string> delivered;
    size_t pending = 0;
    size_t openAtStore = 0;
    double hard = 0;
    int incomeBoosts = 0;
};

Outcome ReadOutcome(const fs::path& dir) {
    Outcome outcome;
    // The saved game may be only in its backup after a kill; the last clean run wrote the file itself.
    std::optional<Json> global = ReadJson(dir / "global.slot");
    EXPECT_TRUE(global.has_value()) << "no readable global.slot";
    if (!global) return outcome;
    outcome.hard = (*global)["money"][1].get<double>();
    for (const Json& boost : (*global)["temporalBoosts"]) outcome.incomeBoosts += boost["name"] == "IncomeRateLong";
    for (const Json& id : (*global)["purchases"]["delivered"]) outcome.delivered.insert(id.get<std::string>());
    outcome.pending = (*global)["purchases"]["pending"].size();
    if (std::optional<Json> store = ReadJson(dir / "test_store.json")) {
        outcome.charged = (*store)["nextTransaction"].get<int>() - 1;
        const std::string series = (*store)["series"].get<std::string>();
        for (int i = 1; i <= outcome.charged; ++i) outcome.chargedIds.push_back("test-" + series + "-" + std::to_string(i));
        outcome.openAtStore = (*store)["open"].size();
    }
    return outcome;
}

class PurchaseKillLoop : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("landmarks-purchase-kills-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        WriteText(root / "start.script", startScript);
        WriteText(root / "buy.script", buyScript);
        ::setenv("LANDMARKS_TEST_COUNT_FILES", countedFiles, 1);
    }
    void TearDown() override {
        ::unsetenv("LANDMARKS_TEST_COUNT_FILES");
        ::unsetenv("LANDMARKS_TEST_KILL_BEFORE_CHANGE");
        fs::remove_all(root);
    }

    // The game on a data folder; killBefore 0 lets it run to its end.
    int Run(const fs::path& data, std::vector<std::string> args, int killBefore) {
        if (killBefore > 0) ::setenv("LANDMARKS_TEST_KILL_BEFORE_CHANGE", std::to_string(killBefore).c_str(), 1);
        else ::unsetenv("LANDMARKS_TEST_KILL_BEFORE_CHANGE");
        args.insert(args.begin(), {"--headless", "--skip-tutorial", "--data-dir", data.string()});
        auto result = tests::ChildProcess::Run(app_tests::GameBinary(), args, std::chrono::seconds(120));
        lastErr = result.err;
        return result.status;
    }

    fs::path root;
    std::string lastErr;
};

TEST_F(PurchaseKillLoop, EveryChargedPurchaseIsDeliveredExactlyOnceAfterAKillInAnySave) {
    // A saved game on the gameplay screen with its start windows put away.
    const fs::path base = root / "base";
    ASSERT_EQ(Run(base, {"--script", (root / "start.script").string()}, 0), 0) << lastErr;
    fs::remove(base / "landmarks.lock");
    const double hardAtStart = ReadJson(base / "global.slot").value()["money"][1].get<double>();

    int chargedSeen[3] = {0, 0, 0};  // kills after which the store had charged 0, 1 or 2 purchases
    bool ranThrough = false;
    for (int change = 1; change <= 100 && !ranThrough; ++change) {
        SCOPED_TRACE("killed before change " + std::to_string(change));
        const fs::path data = root / "run";
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);

        const int bought = Run(data, {"--script", (root / "buy.script").string()}, change);
        if (bought == 0) {
            ranThrough = true;  // the whole flow has fewer counted changes than this
        } else {
            ASSERT_EQ(bought, 128 + SIGKILL) << lastErr;
            // Started again, and killed inside one of that start's own saves (the first ones, where it
            // hands out what was left over), then started a last time.
            const int restarted = Run(data, {"--run-seconds", "3"}, 1 + change % 5);
            ASSERT_TRUE(restarted == 0 || restarted == 128 + SIGKILL) << lastErr;
            ASSERT_EQ(Run(data, {"--run-seconds", "3"}, 0), 0) << lastErr;
        }

        const Outcome outcome = ReadOutcome(data);
        ASSERT_GE(outcome.charged, 0);
        ASSERT_LE(outcome.charged, 2);
        ++chargedSeen[outcome.charged];
        EXPECT_EQ(outcome.openAtStore, 0u) << "the store still holds a purchase open";
        EXPECT_EQ(outcome.pending, 0u) << "a purchase was never handed out";
        EXPECT_EQ(outcome.delivered, std::set<std::string>(outcome.chargedIds.begin(), outcome.chargedIds.end()));
        EXPECT_EQ(outcome.hard, hardAtStart + gemsPouchHard * outcome.charged);
        EXPECT_EQ(outcome.incomeBoosts, outcome.charged > 0 ? 1 : 0);
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        if (HasFailure()) break;  // one broken case says it all; the rest would repeat it
    }
    if (HasFailure()) return;
    EXPECT_TRUE(ranThrough) << "the buying run was killed at every change tried";
    // Kills landed before the store charged, between the two purchases and after both.
    EXPECT_GT(chargedSeen[0], 0);
    EXPECT_GT(chargedSeen[1], 0);
    EXPECT_GT(chargedSeen[2], 0);
}

}  // namespace
