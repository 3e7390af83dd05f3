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

#include "data/buildings.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/building.h"
#include "gameplay/earth/district.h"
#include "gameplay/earth/slot.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/game_screen.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"
#include "tests/common/virtual_display.h"
#include "tests/play/game_run.h"
#include "tests/play/scene_pixels.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/select_building.h"
#include "ui/new_buildings/new_buildings.h"

namespace play_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::GameScreen;
using testing_support::PngImage;

constexpr glm::ivec2 WindowSize{540, 960};
constexpr const char* ShotsVariable = "LANDMARKS_PLAY_SHOTS";
// When the second landmark's slot is tapped, in seconds since the game started.
constexpr double SlotTapTime = 5.3;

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

// The box around an object of the UI and everything shown under it (a button's caption hangs below it).
std::optional<PixelBox> Covered(GameScreen& screen, engine::SceneObject& object) {
    std::optional<engine::ui::Rect> rect = screen.RectOf(object);
    if (!rect) return std::nullopt;
    PixelBox box = ToPixels(*rect);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (std::optional<PixelBox> child = Covered(screen, *object.Child(i))) {
            box.min = glm::min(box.min, child->min);
            box.max = glm::max(box.max, child->max);
        }
    return box;
}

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
                if (std::optional<PixelBox> box = Covered(screen, *o->Child(i))) view.overlays.push_back(*box);
    for (const char* toggle : {"/UI/Menu/ObscureToggle", "/UI/Menu/PresetToggle", "/UI/Menu/ResizerHandle"})
        if (engine::SceneObject* o = screen.Engine().FindObject(toggle))
            if (std::optional<PixelBox> box = Covered(screen, *o)) view.overlays.push_back(*box);
    return view;
}

// Coins in flight (the tap reward's) are gold: bright red and green, little blue.
int GoldPixels(const PngImage& picture, PixelBox band) {
    int gold = 0;
    for (int y = band.min.y; y < band.max.y; ++y)
        for (int x = band.min.x; x < band.max.x; ++x) {
            const glm::ivec3 c = picture.At(x, y);
            if (c.r > 200 && c.g > 140 && c.b < 90 && c.r > c.g) ++gold;
        }
    return gold;
}

// Where a slot of the globe shows on screen, when it faces the camera well enough to be tapped.
std::optional<glm::ivec2> Facing(const Gameplay::District::Slot& slot) {
    const engine::Camera* camera = engine::Camera::Main();
    const auto* collider = slot.Owner().GetComponent<engine::SphereCollider>();
    if (!camera || !collider) return std::nullopt;
    const glm::vec3 at = slot.Owner().TransformPoint(collider->center);
    const glm::vec3 p = camera->WorldToScreenPoint(at);
    const glm::vec3 toCamera = glm::normalize(camera->Owner().WorldPosition() - at);
    const glm::vec3 up = glm::normalize(slot.Owner().WorldPosition() - slot.Owner().Parent()->WorldPosition());
    const bool inside = p.x > 60 && p.x < WindowSize.x - 60 && p.y > 200 && p.y < WindowSize.y - 200;
    if (p.z <= 0 || !inside || glm::dot(toCamera, up) < 0.5f) return std::nullopt;
    return glm::ivec2(p);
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
        return std::make_unique<GameScreen>(copy, WindowSize, GameScreen::Player::PastTutorial);
    }

    // A picture for the docs (play-*.png) or, with `kept` false, only for the checks.
    fs::path Shot(const std::string& name, bool kept = true) const {
        return shots_ / ((kept ? "play-" : "check-") + name + ".png");
    }

    // One stage in the window; its screenshots copied out when asked for.
    RunResult Play(const Script& script, const std::vector<std::string>& flags = {}) {
        std::vector<std::string> all = flags;
        all.push_back("--skip-tutorial");
        RunResult run = PlayInWindow(display_.Assignment(), data_, WindowSize, script, all);
        if (const char* out = std::getenv(ShotsVariable); out && *out) {
            fs::create_directories(out);
            for (const auto& entry : fs::directory_iterator(shots_))
                if (entry.path().filename().string().rfind("play-", 0) == 0)
                    fs::copy_file(entry.path(), fs::path(out) / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        return run;
    }

    Foreground BuildingIn(const fs::path& shot, const ViewPlaces& view) {
        const PngImage picture = PngImage::Load(shot.string());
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
        script.Wait(5).Screenshot(Shot("1-start")).Tap(claim).Wait(1.5).Screenshot(Shot("1-claimed", false));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json global = Global();
        ASSERT_TRUE(global.is_object()) << "no save after the first run";
        EXPECT_TRUE(global["newBuildingBonuses"].empty()) << "the start bonus was not claimed: " << global.dump();
        EXPECT_TRUE(HoldsEnded(run.log).empty());
    }
    const Foreground empty = BuildingIn(Shot("1-claimed", false), view);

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
    const Foreground built = BuildingIn(Shot("2-holds"), view);
    EXPECT_GT(built.pixels, empty.pixels + 500) << "the building did not grow on screen: " << empty.pixels << " then "
                                                << built.pixels;

    // --- Taps on the building pay coins; the upgrades tab raises the tap reward.
    glm::ivec2 upgradesTab{}, elementsTab{}, tapReward{};
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(1);
        upgradesTab = screen->Centre("/UI/Menu/Tabs/Upgrades").value_or(glm::ivec2(-1));
        elementsTab = screen->Centre("/UI/Menu/Tabs/Elements").value_or(glm::ivec2(-1));
        screen->Tap(upgradesTab);
        screen->Driver().RunSeconds(1);
        tapReward = screen->Centre("/UI/Menu/Bodies/Upgrades/Viewport/Content/MoneySoftIncrement/Actions/BuySoft").value_or(glm::ivec2(-1));
    }
    ASSERT_GT(upgradesTab.x, 0);
    ASSERT_GT(tapReward.x, 0) << "the tap reward's upgrade is not in the upgrades tab";
    // Where the building stands in the last picture is where a player taps it.
    const glm::ivec2 building{(built.bounds.min.x + built.bounds.max.x) / 2, WindowSize.y - (built.bounds.min.y + built.bounds.max.y) / 2};
    {
        const int levelBefore = Global().value("moneySoftIncrementLevel", -1);
        Script script;
        script.Wait(4).Screenshot(Shot("3-before-taps", false));
        for (int tap = 0; tap < 8; ++tap) script.Tap(building, 0.15);
        script.Screenshot(Shot("3-taps")).Wait(1).Tap(upgradesTab).Wait(1).Screenshot(Shot("3-upgrades")).Tap(tapReward).Wait(1)
            .Screenshot(Shot("3-upgraded", false)).Tap(elementsTab).Wait(1);
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Global().value("moneySoftIncrementLevel", -1), levelBefore + 1) << "the upgrade was not bought";
        const int goldBefore = GoldPixels(PngImage::Load(Shot("3-before-taps", false).string()), view.band);
        const int goldAfter = GoldPixels(PngImage::Load(Shot("3-taps").string()), view.band);
        EXPECT_GT(goldAfter, goldBefore + 200) << "no coins flew from the taps";
    }

    // --- A boost: Income x2, its first use free (the window offers Claim).
    glm::ivec2 incomeBoost{}, takeBoost{};
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(2);
        incomeBoost = screen->Centre("/UI/Boosts/IncomeRate").value_or(glm::ivec2(-1));
        screen->Tap(incomeBoost);
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->Engine().FindComponent<UI::Modals::BoostIncomeRateModal>(); }, 300))
            << "the boost button opened no window";
        screen->Driver().RunSeconds(1);
        auto* window = screen->Engine().FindComponent<UI::Modals::BoostIncomeRateModal>();
        ASSERT_TRUE(window->claim.Get());
        takeBoost = screen->Centre(window->claim->Owner()).value_or(glm::ivec2(-1));
    }
    ASSERT_GT(takeBoost.x, 0) << "the boost's first use offers no Claim";
    {
        ASSERT_TRUE(Global()["temporalBoosts"].empty());
        Script script;
        script.Wait(4).Tap(incomeBoost).Wait(1).Screenshot(Shot("4-boost")).Tap(takeBoost).Wait(1.5).Screenshot(Shot("4-boosted"));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(Global()["temporalBoosts"].empty()) << "no boost runs: " << Global().dump();
    }

    // --- The last stretch (developer steps), the finished landmark's show, then back to the globe.
    glm::ivec2 toGlobe{};
    ViewPlaces finishedView;
    int total = 0;
    std::string second;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(1);
        Gameplay::Building* current = Gameplay::GameplayController::Instance()->CurrentBuilding();
        ASSERT_NE(current, nullptr);
        for (const auto& element : (*Data::Buildings::Instance())[current->Owner().Name()]->EditorElements()) total += element.Count();
        second = Data::Buildings::Instance()->All()[1].Name();
        current->AddSteps(1000000, true, true);
        screen->Driver().RunSeconds(10);
        auto* marker = screen->Engine().FindComponent<UI::NewBuildings>();
        ASSERT_TRUE(marker && marker->IsAvailable()) << "no way back to the globe after the show";
        toGlobe = screen->Centre(*marker->availableUI->Find("ToMap")).value_or(glm::ivec2(-1));
        finishedView = MeasureView(*screen);
    }
    ASSERT_GT(toGlobe.x, 0);
    {
        Script script;
        script.Wait(13).Screenshot(Shot("5-finished")).Tap(toGlobe).Wait(4).Screenshot(Shot("5-globe"));
        const RunResult run = Play(script, {"--dev-add-steps", "1000000"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(SavedSteps(data_ / "EiffelTower.slot"), total);
        const size_t finale = run.log.find("play-5-finished.png");
        EXPECT_NE(run.log.find("Earth is initialized", finale == std::string::npos ? 0 : finale), std::string::npos)
            << "\"To the globe\" did not lead to the globe: " << run.log;
    }
    // The menu panel, where it was, is gone with the gameplay screen.
    {
        const glm::ivec2 panel{WindowSize.x / 5, view.band.max.y + 12};  // just below the view, left of the handle
        const glm::ivec3 before = PngImage::Load(Shot("5-finished").string()).At(panel.x, panel.y);
        const glm::ivec3 after = PngImage::Load(Shot("5-globe").string()).At(panel.x, panel.y);
        const glm::ivec3 d = glm::abs(before - after);
        EXPECT_GT(d.r + d.g + d.b, 90) << "the menu panel is still there after \"To the globe\"";
    }
    const Foreground finished = BuildingIn(Shot("5-finished"), finishedView);
    EXPECT_GT(finished.Share(), 0.03) << "the finished landmark is not in frame: " << finished.pixels << " of " << finished.area
                                      << " pixels";
    EXPECT_GT(finished.pixels, built.pixels + 1000) << "no more building on screen when finished: " << finished.pixels
                                                    << " pixels against " << built.pixels << " after the holds";
    // Whole in the view: clear of its top, its sides and the panel.
    EXPECT_GT(finished.bounds.min.y, finishedView.band.min.y + 4) << "cut at the top";
    EXPECT_LT(finished.bounds.max.y, finishedView.band.max.y - 4) << "cut by the panel";
    EXPECT_GT(finished.bounds.min.x, finishedView.band.min.x + 4) << "cut at the left";
    EXPECT_LT(finished.bounds.max.x, finishedView.band.max.x - 4) << "cut at the right";

    // --- The globe: the second landmark's slot, its selection panel, and into its scene.
    glm::ivec2 slot{}, build{};
    int secondSlotId = -1;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->Engine().FindComponent<Gameplay::District::District>() != nullptr; }, 2400))
            << "the game did not open on the globe";
        // The globe turns slowly: the slot is found where it is when the window's tap comes.
        screen->Driver().RunUntil([&] { return engine::Time::UnscaledTime() >= SlotTapTime; }, 2400);
        Gameplay::District::Slot* target = screen->Engine().FindComponent<Gameplay::District::District>()->FindSlot(second);
        ASSERT_NE(target, nullptr);
        secondSlotId = target->slotId;
        const std::optional<glm::ivec2> at = Facing(*target);
        ASSERT_TRUE(at.has_value()) << "the second landmark's slot does not face the player on the globe";
        slot = *at;
        screen->Tap(slot);
        screen->Driver().RunSeconds(1);
        auto* panel = UI::Modals::SelectBuilding::Instance();
        ASSERT_TRUE(panel && panel->IsShown()) << "a tap on the slot opened no panel";
        build = screen->Centre(panel->buildButton->Owner()).value_or(glm::ivec2(-1));
    }
    ASSERT_GT(build.x, 0);
    {
        Script script;
        script.Wait(SlotTapTime - 0.3).Screenshot(Shot("6-globe", false)).Tap(slot).Wait(1.5).Screenshot(Shot("6-selection")).Tap(build).Wait(6)
            .Screenshot(Shot("6-second")).Tap(claim).Wait(1.5).Screenshot(Shot("6-second-claimed"));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json owned = Global()["ownedBuildings"];
        ASSERT_EQ(owned.size(), 2u) << Global().dump();
        EXPECT_EQ(owned[1].value("name", ""), second);
        EXPECT_EQ(owned[1].value("slotId", -1), secondSlotId);
        EXPECT_NE(run.log.find("Loading scene " + second), std::string::npos) << run.log;
    }
    // Its own scene on screen: another sky and ground than the first landmark's, nothing built yet.
    const Foreground secondScene = BuildingIn(Shot("6-second-claimed"), view);
    const glm::vec3 change = glm::abs(secondScene.background - empty.background);
    EXPECT_GT(std::max({change.r, change.g, change.b}), 8.0f) << "the second landmark's scene looks like the first's";
    EXPECT_LT(secondScene.pixels, built.pixels) << "a new landmark shows a building already";
}

}  // namespace
}  // namespace play_tests
