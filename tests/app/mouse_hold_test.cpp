// A real mouse on the game's window (xdotool on an X display of the test's own, so that no other test's
// window can come between): the presses go through the display, the window's event pump and the UI
// event system as a player's do. Twenty separate holds of the same buy button, with clicks elsewhere
// between some of them, each place steps.
//
// Where the buttons are is read from the same gameplay screen laid out in this process at the window's
// size, so the test follows the layout instead of fixed pixels.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "tests/common/game_screen.h"
#include "tests/common/start_windows.h"
#include "tests/common/temp_dir.h"
#include "tests/common/virtual_display.h"
#include "ui/menu/menu.h"
#include "ui/resize_controllers/rect_resizer.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr glm::ivec2 WindowSize{540, 960};
constexpr const char* SteelBuy = "/UI/Menu/Bodies/Elements/Viewport/Content/Steel/Actions/BuySoft";

using testing_support::ReadFile;

bool CanRun(const char* program) { return ::access(program, X_OK) == 0; }

// Where things are on the gameplay screen of a window of WindowSize, in the window's pixels (y down):
// `toggle` gets where the preset toggle is clicked, click by click, to open the panel fully (it rides on
// the panel's top edge).
bool MeasurePlaces(std::vector<glm::ivec2>& toggle, glm::ivec2& buy, glm::ivec2& view) {
    testing_support::TempDir dir("landmarks-mouse-hold-layout");
    testing_support::GameScreen screen(dir.Path(), WindowSize, testing_support::GameScreen::Player::PastTutorial);
    if (!screen.WaitForGameplay()) return false;
    testing_support::PutAwayStartWindows(screen.Engine(), screen.Driver());
    const auto preset = [&] {
        return screen.Engine().FindObject("/UI/Menu")->GetComponent<UI::Menu::Menu>()->ResizeController()->ActivePresetIndex();
    };
    while (toggle.size() < 5 && preset() != 2) {
        const std::optional<glm::ivec2> at = screen.Centre("/UI/Menu/PresetToggle");
        if (!at) return false;
        toggle.push_back(testing_support::FlipY(*at, WindowSize));
        screen.Engine().GetInput().Tap(glm::vec2(*at));
        screen.Driver().RunSeconds(0.8);
    }
    if (preset() != 2) return false;
    const std::optional<glm::ivec2> steel = screen.Centre(SteelBuy);
    if (!steel) return false;
    buy = testing_support::FlipY(*steel, WindowSize);
    view = {WindowSize.x / 2, WindowSize.y / 4};
    return true;
}

class MouseHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CanRun("/usr/bin/xdotool") || !CanRun("/usr/bin/Xvfb")) GTEST_SKIP() << "needs xdotool and Xvfb";
        dir_ = fs::temp_directory_path() / ("landmarks-mouse-hold-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A game started once (the new game saved, as a player who has been through the tutorial), then given
    // money for every hold, its start bonus taken.
    void PrepareRichGame() {
        auto first = tests::ChildProcess::Run(app_tests::GameBinary(),
                                              {"--headless", "--skip-tutorial", "--run-seconds", "3", "--data-dir", dir_.string()},
                                              std::chrono::seconds(120));
        ASSERT_EQ(first.status, 0) << first.err;
        nlohmann::json slot = nlohmann::json::parse(ReadFile(dir_ / "global.slot"));
        slot["money"][0] = 1e12;
        slot["newBuildingBonuses"] = nlohmann::json::array();  // the start bonus taken: no window over the panel
        std::ofstream(dir_ / "global.slot") << slot.dump();
    }
    bool StartDisplay() {
        if (!display_.Start()) return false;
        displayAssignment_ = display_.Assignment();
        return true;
    }
    tests::ChildProcess::Result Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), {displayAssignment_, "/usr/bin/xdotool"});
        return tests::ChildProcess::Run("/usr/bin/env", args, std::chrono::seconds(120));
    }
    bool WaitForLog(const std::string& text, std::chrono::seconds timeout) {
        for (auto end = std::chrono::steady_clock::now() + timeout;; std::this_thread::sleep_for(200ms)) {
            if (ReadFile(dir_ / "landmarks.log").find(text) != std::string::npos) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
        }
    }

    fs::path dir_;
    testing_support::VirtualDisplay display_;
    std::string displayAssignment_;
};

TEST_F(MouseHoldTest, TwentyHoldsOfTheSameBuyButtonWithARealMouseEachPlaceSteps) {
    std::vector<glm::ivec2> toggle;
    glm::ivec2 buy, view;
    ASSERT_TRUE(MeasurePlaces(toggle, buy, view)) << "the gameplay screen did not come up";
    PrepareRichGame();
    ASSERT_TRUE(StartDisplay()) << "Xvfb did not start";

    const std::string size = std::to_string(WindowSize.x) + "x" + std::to_string(WindowSize.y);
    tests::ChildProcess game("/usr/bin/env", {displayAssignment_, "ASAN_OPTIONS=detect_leaks=0", app_tests::GameBinary(), "--window", size,
                                              "--run-seconds", "240", "--data-dir", dir_.string()});
    ASSERT_TRUE(WaitForLog("Gameplay is initialized", 90s)) << ReadFile(dir_ / "landmarks.log");
    auto found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Landmarks$"});
    ASSERT_EQ(found.status, 0) << found.err;
    const std::string window = found.out.substr(0, found.out.find('\n'));
    std::this_thread::sleep_for(1s);  // the loading screen has faded

    const auto at = [&](glm::ivec2 p) { return std::vector<std::string>{"mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y)}; };
    // The panel opened with its preset toggle, each click once the panel has settled from the last.
    for (size_t i = 0; i < toggle.size(); ++i) {
        std::vector<std::string> click = at(toggle[i]);
        click.insert(click.end(), {"click", "1"});
        const std::string settled = "Menu panel at preset " + std::to_string(i + 1);
        for (int attempt = 0; attempt < 3 && !WaitForLog(settled, 0s); ++attempt) {
            ASSERT_EQ(Xdotool(click).status, 0);
            WaitForLog(settled, 5s);
        }
        ASSERT_TRUE(WaitForLog(settled, 0s)) << ReadFile(dir_ / "landmarks.log");
    }
    std::vector<std::string> moves;
    const auto add = [&](std::vector<std::string> more) { moves.insert(moves.end(), more.begin(), more.end()); };
    for (int hold = 0; hold < 20; ++hold) {
        if (hold % 4 == 3) {  // a click on the building between some of the holds
            add(at(view));
            add({"click", "1", "sleep", "0.4"});
        }
        add(at(buy));
        add({"mousedown", "1", "sleep", "1", "mouseup", "1", "sleep", "0.4"});
    }
    auto played = Xdotool(moves);
    ASSERT_EQ(played.status, 0) << played.err;
    std::this_thread::sleep_for(500ms);
    game.Signal(SIGTERM);  // closes the window as a player would
    ASSERT_TRUE(game.WaitForExit(60s).has_value());

    const std::string log = ReadFile(dir_ / "landmarks.log");
    const std::regex ended(R"(\[Steel\] hold ended: (\d+) steps placed)");
    std::vector<int> placed;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), ended); it != std::sregex_iterator(); ++it)
        placed.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(placed.size(), 20u) << log;
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_GE(placed[i], 1) << "hold " << i + 1;
}

}  // namespace
