// The game binary without a time host, closed and started again with the system clock moved (faketime):
// hours later it pays the offline income of the bank time; with the clock moved back it pays nothing;
// with the clock moved while the boot clock says only seconds passed, it pays nothing either.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFaketime = "/usr/bin/faketime";

// ASan wants to come first among the loaded libraries; faketime preloads its own.
std::string AsanOptions() {
    const char* set = std::getenv("ASAN_OPTIONS");
    std::string options = set && *set ? std::string(set) + ":" : std::string();
    return "ASAN_OPTIONS=" + options + "verify_asan_link_order=0";
}

double SavedSoftMoney(const fs::path& dir) {
    std::ifstream file(dir / "global.slot");
    std::stringstream text;
    text << file.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json["money"].is_array() || json["money"].empty()) return -1;
    return json["money"][0].get<double>();
}

// "22.5a" is 22,500: one letter per factor of a thousand.
double FromPostfix(const std::string& text) {
    size_t letters = text.find_first_not_of("0123456789.");
    double value = std::stod(text.substr(0, letters));
    for (size_t i = letters; i < text.size(); ++i) value *= 1000;
    return value;
}

class OfflineClock : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFaketime)) GTEST_SKIP() << "faketime is not installed (scripts/deps.sh installs it)";
        root = fs::temp_directory_path() / ("landmarks-offline-clock-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(root / "collect.script") << "at 1 tap /BonusOfflineIncomeModal/Panel/Collect\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // A game played for a few seconds with some steps built, then closed; no time host anywhere. The
    // player has been through the tutorial, whose pages would cover the offline-income window.
    void PlayFirstSession() {
        auto run = tests::ChildProcess::Run(app_tests::GameBinary(), {"--headless", "--log-level", "info", "--skip-tutorial", "--run-seconds", "3",
                                                                       "--data-dir", Dir(), "--dev-add-steps", "40"},
                                            std::chrono::seconds(60));
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_NE(run.err.find("Time: no time host is set"), std::string::npos) << run.err;
        ASSERT_NE(run.err.find("Offline income is (0 / 0.00h [True])"), std::string::npos) << run.err;
        softBefore = SavedSoftMoney(root / "game");
        ASSERT_GT(softBefore, 0);
        ForgetStartBonus();
    }
    // The landmark's start bonus, which so short a session closes before offering, counts as collected:
    // kept for the next start, its window would sit over the offline income's.
    void ForgetStartBonus() {
        const fs::path file = root / "game" / "global.slot";
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        auto json = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(json.is_object());
        json["newBuildingBonuses"] = nlohmann::json::array();
        std::ofstream(file) << json.dump();
    }
    // The game started again under faketime with `offset` ("+2h"); extra NAME=value set for it.
    tests::ChildProcess::Result StartAgain(const std::string& offset, std::vector<std::string> env, bool collect) {
        env.insert(env.begin(), AsanOptions());
        env.insert(env.end(), {kFaketime, "-f", offset, app_tests::GameBinary(), "--headless", "--log-level", "info", "--skip-tutorial",
                               "--run-seconds", "3", "--data-dir", Dir()});
        if (collect) env.insert(env.end(), {"--script", (root / "collect.script").string()});
        return tests::ChildProcess::Run("/usr/bin/env", env, std::chrono::seconds(60));
    }
    std::string Dir() const { return (root / "game").string(); }

    fs::path root;
    double softBefore = 0;
};

TEST_F(OfflineClock, TwoHoursLaterTheBankTimeIsPaid) {
    PlayFirstSession();
    auto run = StartAgain("+2h", {}, true);
    ASSERT_EQ(run.status, 0) << run.err;
    // The bank holds an hour at its first level: two hours away pay one.
    std::smatch offer;
    ASSERT_TRUE(std::regex_search(run.err, offer, std::regex(R"(Offline income is \((\S+) / 1\.00h \[True\]\))")))
        << run.err;
    const std::string amount = offer[1];
    ASSERT_NE(amount, "0");
    EXPECT_NE(run.err.find("BonusOfflineIncomeModal: " + amount + " money soft added."), std::string::npos) << run.err;
    EXPECT_GE(SavedSoftMoney(root / "game") - softBefore, 0.99 * FromPostfix(amount));
}

TEST_F(OfflineClock, TheClockMovedBackPaysNothing) {
    PlayFirstSession();
    auto run = StartAgain("-2h", {}, false);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Offline income is (0 / 0.00h [True])"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("money soft added"), std::string::npos) << run.err;
    // And coming back at the true time afterwards pays nothing for the hours the clock went back.
    auto again = tests::ChildProcess::Run(app_tests::GameBinary(), {"--headless", "--log-level", "info", "--run-seconds", "1", "--data-dir", Dir()},
                                          std::chrono::seconds(60));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("Offline income is (0 / 0.00h [True])"), std::string::npos) << again.err;
}

TEST_F(OfflineClock, TheClockMovedAheadWhileTheBootClockRanOnForSecondsPaysNothing) {
    PlayFirstSession();
    // faketime leaves the boot clock alone here: the machine ran on for a few seconds only.
    auto run = StartAgain("+2h", {"FAKETIME_DONT_FAKE_MONOTONIC=1"}, false);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_search(run.err, std::regex(R"(Offline income: the boot clock counts \d+ s of the 72\d\d s away)")))
        << run.err;
    EXPECT_NE(run.err.find("Offline income is (0 / 0.00h [True])"), std::string::npos) << run.err;
}

}  // namespace
