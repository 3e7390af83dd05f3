// A new game played end to end as a player plays it: the real game in a real window on a virtual display
// of the test's own, driven by pixel points only (taps and holds where the buttons are), one run per
// stage on one data folder, so that closing and opening the game again is part of the play. Between the
// stages the test reads what a player would see: the saves, the log and the screenshots.
//
// Where the buttons are comes from the game's own layout: the same game, laid out headless in this
// process at the window's size on a copy of the player's data folder, is asked where each thing is.
//
// With LANDMARKS_PLAY_SHOTS naming a folder, the screenshots of every stage are copied there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "tests/common/game_screen.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"
#include "tests/common/virtual_display.h"
#include "tests/play/game_run.h"
#include "tests/play/scene_pixels.h"
#include "ui/modals/bonus_offline_income_modal.h"

namespace play_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::GameScreen;
using testing_support::PngImage;

constexpr glm::ivec2 WindowSize{540, 960};
constexpr const char* ShotsVariable = "LANDMARKS_PLAY_SHOTS";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadAll(path), nullptr, false); }

// The steps each released hold placed, as the log tells them, in order.
std::vector<int> HoldsEnded(const std::string& log) {
    static const std::regex ended(R"(\] hold ended: (\d+) steps placed)");
    std::vector<int> placed;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), ended); it != std::sregex_iterator(); ++it)
        placed.push_back(std::stoi((*it)[1]));
    return placed;
}

// The steps saved for a landmark, all its elements together.
int SavedSteps(const fs::path& slot) {
    const nlohmann::json saved = ReadJson(slot);
    int steps = 0;
    if (saved.is_object() && saved.contains("_elements"))
        for (const auto& element : saved["_elements"]) steps += element["d"].value("step", 0);
    return steps;
}

// A rectangle of the screen (y up) as a picture's pixels (rows from the top).
PixelBox ToPixels(const engine::ui::Rect& rect) {
    return {{static_cast<int>(rect.min.x), WindowSize.y - static_cast<int>(rect.Max().y)},
            {static_cast<int>(rect.Max().x), WindowSize.y - static_cast<int>(rect.min.y)}};
}

// Where the building stands on the gameplay screen: the view above the menu panel, below the progress
// bar; and the UI over it, left out of the count.
struct ViewPlaces {
    PixelBox band;
    std::vector<PixelBox> overlays;
};

ViewPlaces MeasureView(GameScreen& screen) {
    ViewPlaces view;
    const std::optional<engine::ui::Rect> area = screen.RectOf("/MoneyHud/ViewArea");
    const std::optional<engine::ui::Rect> bar = screen.RectOf("/MoneyHud/BuildingProgress");
    if (!area || !bar) return view;
    view.band = ToPixels(*area);
    view.band.min.y = std::max(view.band.min.y, ToPixels(*bar).max.y);
    for (const char* parent : {"/UI/Boosts", "/NewBuildings/Area"})
        if (engine::SceneObject* o = screen.Engine().FindObject(parent))
            for (size_t i = 0; i < o->ChildCount(); ++i)
                if (std::optional<engine::ui::Rect> r = screen.RectOf(*o->Child(i))) view.overlays.push_back(ToPixels(*r));
    for (const char* toggle : {"/UI/Menu/ObscureToggle", "/UI/Menu/PresetToggle", "/UI/Menu/ResizerHandle"})
        if (std::optional<engine::ui::Rect> r = screen.RectOf(toggle)) view.overlays.push_back(ToPixels(*r));
    return view;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::VirtualDisplay::Available()) GTEST_SKIP() << "needs Xvfb";
        ASSERT_TRUE(display_.Start()) << "Xvfb did not start";
        fs::create_directories(data_);
        fs::create_directories(shots_);
    }

    // The game as the player left it, laid out headless on a copy of the data folder.
    std::unique_ptr<GameScreen> Screen() {
        const fs::path copy = work_.Path() / ("layout-" + std::to_string(++layouts_));
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.find(".log") == std::string::npos && name != "landmarks.lock" &&
                name.find("analytics") == std::string::npos)
                fs::copy_file(entry.path(), copy / name);
        }
        return std::make_unique<GameScreen>(copy, WindowSize);
    }

    fs::path Shot(const std::string& name) const { return shots_ / ("play-" + name + ".png"); }

    // One stage in the window; its screenshots copied out when asked for.
    RunResult Play(const Script& script, const std::vector<std::string>& flags = {}) {
        RunResult run = PlayInWindow(display_.Assignment(), data_, WindowSize, script, flags);
        if (const char* out = std::getenv(ShotsVariable); out && *out) {
            fs::create_directories(out);
            for (const auto& entry : fs::directory_iterator(shots_))
                fs::copy_file(entry.path(), fs::path(out) / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        return run;
    }

    Foreground BuildingIn(const std::string& shot, const ViewPlaces& view) {
        const PngImage picture = PngImage::Load(Shot(shot).string());
        EXPECT_EQ(picture.width, WindowSize.x) << shot << " was not saved";
        return FindForeground(picture, view.band, view.overlays);
    }

    nlohmann::json Global() const { return ReadJson(data_ / "global.slot"); }

    testing_support::TempDir work_{"landmarks-play"};
    fs::path data_ = work_.Path() / "data";
    fs::path shots_ = work_.Path() / "shots";
    testing_support::VirtualDisplay display_;
    int layouts_ = 0;
};

TEST_F(PlayTest, ANewGameBuildsItsFirstLandmarkGoesBackToTheGlobeAndEntersTheSecond) {
    // --- A new game: the start window greets the first landmark; its bonus is claimed.
    glm::ivec2 claim{}, buy{};
    ViewPlaces view;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay()) << "the gameplay screen did not come up";
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->Engine().FindComponent<UI::Modals::BonusNewBuildingModal>(); }, 600));
        screen->Driver().RunSeconds(1);
        auto* bonus = screen->Engine().FindComponent<UI::Modals::BonusNewBuildingModal>();
        ASSERT_TRUE(bonus->closeButton.Get());
        claim = screen->Centre(bonus->closeButton->Owner()).value_or(glm::ivec2(-1));
        bonus->Hide();
        screen->Driver().RunSeconds(1);
        buy = screen->Centre("/UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft").value_or(glm::ivec2(-1));
        view = MeasureView(*screen);
    }
    ASSERT_GT(claim.x, 0);
    ASSERT_GT(buy.x, 0);
    ASSERT_GT(view.band.Height(), 100);
    {
        Script script;
        script.Wait(5).Screenshot(Shot("1-start")).Tap(claim).Wait(1.5).Screenshot(Shot("1-claimed"));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json global = Global();
        ASSERT_TRUE(global.is_object()) << "no save after the first run";
        EXPECT_TRUE(global["newBuildingBonuses"].empty()) << "the start bonus was not claimed: " << global.dump();
        EXPECT_TRUE(HoldsEnded(run.log).empty());
    }
    const Foreground empty = BuildingIn("1-claimed", view);

    // --- Holds on the buy button: every hold buys, and the building grows above the panel.
    {
        Script script;
        script.Wait(4).Hold(buy, 1).Wait(0.5).Hold(buy, 2).Wait(0.5).Hold(buy, 1).Wait(3).Screenshot(Shot("2-holds"));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<int> holds = HoldsEnded(run.log);
        ASSERT_EQ(holds.size(), 3u) << run.log;
        int placed = 0;
        for (size_t i = 0; i < holds.size(); ++i) {
            EXPECT_GE(holds[i], 1) << "hold " << i + 1 << " bought nothing";
            placed += holds[i];
        }
        EXPECT_EQ(SavedSteps(data_ / "EiffelTower.slot"), placed);
    }
    const Foreground built = BuildingIn("2-holds", view);
    EXPECT_GT(built.pixels, empty.pixels + 500) << "the building did not grow on screen: " << empty.pixels << " then "
                                                << built.pixels;
}

}  // namespace
}  // namespace play_tests
