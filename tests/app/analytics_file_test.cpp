// The analytics file of the game itself: two headless runs, the second one scripted (a hold of the first
// buy button, a tap on the building), read back line by line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary headless on a temporary folder and checks the analytics.jsonl it leaves
// there. Run starts the game and gives back its result, Lines parses the file into one JSON value
// per line, and Find walks those values forward. The runs of a test share dir_, so a second run
// continues the first one's saved game and its events follow in the same file. The constructor
// empties the folder and the destructor removes it, so a test begins with a new game.
class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest() : dir_(fs::temp_directory_path() / ("landmarks-analytics-file-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~AnalyticsFileTest() override { fs::remove_all(dir_); }

    tests::ChildProcess::Result Run(std::vector<std::string> args) {
        // The game gets a subfolder, so a script that a test writes into dir_ itself stays apart
        // from the game's own files.
        args.insert(args.end(), {"--headless", "--skip-tutorial", "--data-dir", (dir_ / "data").string()});
        return tests::ChildProcess::Run(app_tests::GameBinary(), args, std::chrono::seconds(240));
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir_ / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line becomes a discarded value: the
            // expectation reports it and the loop goes on to the next line.
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }

    // The position of the first line with that kind and name (and, if given, properties) after `from`.
    static size_t Find(const std::vector<nlohmann::json>& lines, size_t from, const std::string& kind, const std::string& name,
                       const nlohmann::json& properties = nullptr) {
        // The search includes `from` itself and gives lines.size() when nothing matches. Passed on
        // as the next `from`, that value makes the next search fail too, so a gap can't be hidden
        // by a later hit.
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i]["kind"] == kind && lines[i]["name"] == name && (properties.is_null() || lines[i]["properties"] == properties))
                return i;
        return lines.size();
    }

    fs::path dir_;
};

TEST_F(AnalyticsFileTest, AScriptedSessionLeavesItsEventsInOrder) {
    ASSERT_EQ(Run({"--run-seconds", "5"}).status, 0);  // a new game: its start bonus greets the player
    // That bonus counts as collected: kept for the next start, its window would cover the buy button.
    const fs::path global = dir_ / "data" / "global.slot";
    nlohmann::json slot;
    // Both file streams here are temporaries that close at the end of their statement: the read is
    // over before the write truncates the same file, and the write is complete before the second
    // run starts.
    std::ifstream(global) >> slot;
    slot["newBuildingBonuses"] = nlohmann::json::array();
    std::ofstream(global) << slot.dump();
    const fs::path script = dir_ / "session.script";
    std::ofstream(script) << "at 4 hold /UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft for 3\n"
                             "at 8 tap 270 500\n"
                             "at 10 quit\n";
    // The script quits at second 10; the limit of 12 seconds lies behind it, so the tap at 8 and
    // the quit both fit in.
    const auto run = Run({"--run-seconds", "12", "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_FALSE(lines.empty());
    for (const nlohmann::json& line : lines) {
        ASSERT_TRUE(line.is_object());
        EXPECT_TRUE(line["time"].is_number()) << line;
        EXPECT_TRUE(line["kind"].is_string()) << line;
        EXPECT_TRUE(line["target"].is_string()) << line;
        EXPECT_TRUE(line["name"].is_string()) << line;
        EXPECT_TRUE(line["properties"].is_object()) << line;
    }
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i]["time"].get<double>(), lines[i - 1]["time"].get<double>());

    // Each search starts at the previous hit, so five hits in a row also prove the order of the
    // events.
    const size_t first = Find(lines, 0, "event", "app_start", {{"session", 1}});
    const size_t second = Find(lines, first, "event", "app_start", {{"session", 2}});
    const size_t started = Find(lines, second, "event", "element_started", {{"element", "Stone"}, {"building", "EiffelTower"}});
    const size_t held = Find(lines, started, "user_property", "button_hold_duration");
    const size_t tapped = Find(lines, held, "user_property_add", "taps_for_income_count");
    ASSERT_LT(first, lines.size());
    ASSERT_LT(second, lines.size());
    ASSERT_LT(started, lines.size());
    ASSERT_LT(held, lines.size());
    EXPECT_LT(tapped, lines.size());
    EXPECT_EQ(lines[Find(lines, first, "user", "user_new")]["properties"]["new_user"], true);
    EXPECT_EQ(lines[Find(lines, second, "user", "user_new")]["properties"]["new_user"], false);
    EXPECT_EQ(lines[held]["target"], "product");
    // The value is the length of the hold in seconds: the script holds for 3, and 2.9 to 3.1
    // passes.
    EXPECT_NEAR(lines[held]["properties"]["value"].get<double>(), 3, 0.1);
    EXPECT_LT(Find(lines, started, "user_property", "blocks_built_overall"), held);
}

// The saved slot shows that the run got as far as writing its files, so the missing analytics file
// is due to the flag and not to a run that ended early.
TEST_F(AnalyticsFileTest, OffOnTheCommandLineWritesNothing) {
    ASSERT_EQ(Run({"--run-seconds", "5", "--analytics", "off"}).status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "global.slot"));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "analytics.jsonl"));
}

}  // namespace
