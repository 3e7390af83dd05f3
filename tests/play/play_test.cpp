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
#include "content/tutorial/tutorial_content.h"
#include "data/progress.h"
#include "economy/income_controller.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/select_building.h"
#include "ui/new_buildings/new_buildings.h"
#include "ui/tutorial/pointer_hint.h"
#include "ui/tutorial/progress_bubble.h"
#include "tests/common/read_file.h"

namespace play_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::GameScreen;
using testing_support::PngImage;

constexpr glm::ivec2 WindowSize{540, 960};
constexpr const char* ShotsVariable = "LANDMARKS_PLAY_SHOTS";
constexpr const char* GoalContinue = "/GameGoal/Page/Panel/Continue";
constexpr const char* LoopContinue = "/GameLoop/Page/Panel/Continue";
constexpr const char* ClaimForAdvert = "/BonusNewBuildingModal/Panel/Offers/ForAdvert";
constexpr const char* StoneBuy = "/UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft";
// When the second landmark's slot is tapped, in seconds since the game started.
constexpr double SlotTapTime = 5.3;

using testing_support::ReadFile;

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadFile(path), nullptr, false); }

// The steps each hold placed: the hold-ended lines of the log between the screenshot taken after the hold
// before and the one taken after this hold (a hold that carries on into the next element when one is
// finished under the finger ends once for each).
std::vector<int> StepsPerHold(const std::string& log, const std::vector<fs::path>& marks) {
    static const std::regex ended(R"(\] hold ended: (\d+) steps placed)");
    std::vector<int> steps;
    size_t from = 0;
    for (const fs::path& mark : marks) {
        const size_t to = log.find("saved " + mark.string(), from);
        if (to == std::string::npos) break;
        int placed = 0;
        const std::string part = log.substr(from, to - from);
        for (auto it = std::sregex_iterator(part.begin(), part.end(), ended); it != std::sregex_iterator(); ++it)
            placed += std::stoi((*it)[1]);
        steps.push_back(placed);
        from = to;
    }
    return steps;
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
    // The tutorial's hand (at its fingertip) and its bubble.
    for (auto* hand : screen.Engine().FindComponents<UI::Tutorial::PointerHint>())
        if (engine::SceneObject* tip = hand->tip.Get() ? &hand->tip->Owner() : nullptr)
            if (std::optional<PixelBox> box = Covered(screen, *tip)) view.overlays.push_back(*box);
    for (auto* bubble : screen.Engine().FindComponents<UI::Tutorial::ProgressBubble>())
        if (std::optional<PixelBox> box = Covered(screen, bubble->body.Get() ? *bubble->body : bubble->Owner())) view.overlays.push_back(*box);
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

// Where the tutorial's hand points: inside what it points at, near where its fingertip rests.
std::optional<glm::ivec2> HandTarget(GameScreen& screen) {
    auto* hand = screen.Engine().FindComponent<UI::Tutorial::PointerHint>();
    if (!hand || !hand->target.Get()) return std::nullopt;
    const std::optional<engine::ui::Rect> rect = screen.RectOf(*hand->target);
    if (!rect) return std::nullopt;
    const glm::vec2 at = rect->min + rect->size * glm::clamp(hand->TipAnchor(), glm::vec2(0.3f), glm::vec2(0.7f));
    return glm::ivec2(at);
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
        return std::make_unique<GameScreen>(copy, WindowSize);
    }

    // A picture for the docs (play-*.png) or, with `kept` false, only for the checks.
    fs::path Shot(const std::string& name, bool kept = true) const {
        return shots_ / ((kept ? "play-" : "check-") + name + ".png");
    }

    // One stage in the window; its screenshots copied out when asked for.
    RunResult Play(const Script& script, const std::vector<std::string>& flags = {}) {
        RunResult run = PlayInWindow(display_.Assignment(), data_, WindowSize, script, flags, later_);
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
    // A lesson of the tutorial is remembered in the stored settings once it is over.
    bool LessonDone(const std::string& name) const {
        const nlohmann::json settings = ReadJson(data_ / "settings.json");
        return settings.is_object() && settings.value("tutor_" + name, 0) != 0;
    }

    testing_support::TempDir work_{"landmarks-play"};
    fs::path data_ = work_.Path() / "data";
    fs::path shots_ = work_.Path() / "shots";
    testing_support::VirtualDisplay display_;
    int layouts_ = 0;
    std::string later_;  // how far the clocks of the runs are moved, once the player has been away
};

TEST_F(PlayTest, ANewGameBuildsItsFirstLandmarkGoesBackToTheGlobeAndEntersTheSecond) {
    // --- A new game: the page on the goal of the game, then the start window greets the first landmark.
    glm::ivec2 goalContinue{}, claim{}, buy{};
    ViewPlaces view;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay()) << "the gameplay screen did not come up";
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->RectOf(GoalContinue).has_value(); }, 600))
            << "a new game shows no page on the goal of the game";
        screen->Driver().RunSeconds(1);
        goalContinue = screen->Centre(GoalContinue).value_or(glm::ivec2(-1));
        screen->Tap(goalContinue);
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->Engine().FindComponent<UI::Modals::BonusNewBuildingModal>(); }, 600))
            << "no start window after the goal page";
        screen->Driver().RunSeconds(1);
        auto* bonus = screen->Engine().FindComponent<UI::Modals::BonusNewBuildingModal>();
        ASSERT_TRUE(bonus->closeButton.Get());
        claim = screen->Centre(bonus->closeButton->Owner()).value_or(glm::ivec2(-1));
        screen->Tap(claim);
        screen->Driver().RunSeconds(1);
        buy = screen->Centre(StoneBuy).value_or(glm::ivec2(-1));
        view = MeasureView(*screen);
    }
    ASSERT_GT(goalContinue.x, 0);
    ASSERT_GT(claim.x, 0);
    ASSERT_GT(buy.x, 0) << "no buy button after the start window";
    ASSERT_GT(view.band.Height(), 100);
    {
        Script script;
        script.Wait(4).Screenshot(Shot("1-goal")).Tap(goalContinue).Wait(1.5).Screenshot(Shot("1-start")).Tap(claim).Wait(1.5)
            .Screenshot(Shot("1-claimed", false));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json global = Global();
        ASSERT_TRUE(global.is_object()) << "no save after the first run";
        EXPECT_TRUE(global["newBuildingBonuses"].empty()) << "the start bonus was not claimed: " << global.dump();
        EXPECT_TRUE(LessonDone("GameGoal")) << "the goal page's Continue did nothing";
    }
    const Foreground empty = BuildingIn(Shot("1-claimed", false), view);

    // --- A long hold on the buy button while the tutorial's bubble fills; once the start money is spent,
    // taps on the tower where the hand points pay coins.
    glm::ivec2 tower{};
    ViewPlaces handView;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(1);
        screen->Hold(buy, 7);
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return HandTarget(*screen).has_value(); }, 300))
            << "no hand asks for taps once the start money is spent";
        tower = *HandTarget(*screen);
        handView = MeasureView(*screen);
    }
    {
        Script script;
        script.Wait(4).Hold(buy, 7).ScreenshotDuring(5, Shot("2-bubble", false)).Wait(1.5).Screenshot(Shot("2-hand"));  // after the hold
        for (int tap = 0; tap < 8; ++tap) script.Tap(tower, 0.25);
        script.Screenshot(Shot("2-taps")).Wait(1);
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<int> holds = StepsPerHold(run.log, {Shot("2-hand")});
        ASSERT_EQ(holds.size(), 1u) << run.log;
        EXPECT_GE(holds[0], 1) << "the hold bought nothing";
        EXPECT_EQ(SavedSteps(data_ / "EiffelTower.slot"), holds[0]);
        EXPECT_TRUE(LessonDone("HowToBuild")) << "the bubble did not fill while the button was held";
        EXPECT_TRUE(LessonDone("HowToEarn")) << "the taps on the tower were not counted";
        const int goldBefore = GoldPixels(PngImage::Load(Shot("2-hand").string()), view.band);
        const int goldAfter = GoldPixels(PngImage::Load(Shot("2-taps").string()), view.band);
        EXPECT_GT(goldAfter, goldBefore + 200) << "no coins flew from the taps";
    }
    const Foreground built = BuildingIn(Shot("2-hand"), handView);
    EXPECT_GT(built.pixels, empty.pixels + 500) << "the building did not grow on screen: " << empty.pixels << " then "
                                                << built.pixels;

    // --- Two hours later: the offline income, holds for more pieces, the page on how the game goes round,
    // and the hand through the first upgrades.
    if (!CanMoveClocks()) GTEST_SKIP() << "faketime is not installed: the play stops before the time away";
    later_ = "+2h";
    glm::ivec2 collect{}, loopContinue{};
    std::vector<glm::ivec2> lesson;
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(2);
        // The window the player finds on return (this copy of the game was not away).
        Gameplay::IncomeController::OfflineIncomeInfo away;
        away.Amount = 20000;
        away.Duration = 3600;
        away.IsVerified = true;
        UI::Modals::BonusOfflineIncomeModal* offline = UI::Modals::BonusOfflineIncomeModal::Show(away);
        ASSERT_NE(offline, nullptr);
        screen->Driver().RunSeconds(1);
        collect = screen->Centre(offline->closeButton->Owner()).value_or(glm::ivec2(-1));
        offline->Hide();
        screen->Driver().RunSeconds(1);
        Data::Progress::Instance()->AddMoney(Common::Currency::Soft, 20000);  // what the time away pays
        screen->Hold(buy, 3);
        screen->Hold(buy, 3);
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->RectOf(LoopContinue).has_value(); }, 600))
            << "no page on how the game goes round after " << content::tutorial::howToBuildMoreSteps << " pieces";
        screen->Driver().RunSeconds(1);
        loopContinue = screen->Centre(LoopContinue).value_or(glm::ivec2(-1));
        screen->Tap(loopContinue);
        // Wherever the hand points next, until it points no more.
        for (int step = 0; step < 6; ++step) {
            if (!screen->Driver().RunUntil([&] { return HandTarget(*screen).has_value(); }, 240)) break;
            screen->Driver().RunSeconds(0.5);
            lesson.push_back(*HandTarget(*screen));
            screen->Tap(lesson.back());
            screen->Driver().RunSeconds(1);
        }
    }
    ASSERT_GT(collect.x, 0);
    ASSERT_GE(lesson.size(), 2u) << "the hand never led to the upgrades";
    {
        const double moneyBefore = Global()["money"][0].get<double>();
        Script script;
        const int stepsBefore = SavedSteps(data_ / "EiffelTower.slot");
        script.Wait(5).Screenshot(Shot("3-offline")).Tap(collect).Wait(1).Hold(buy, 3).Screenshot(Shot("3-hold-1", false))
            .Hold(buy, 3).Screenshot(Shot("3-hold-2", false)).Wait(2)
            .Screenshot(Shot("3-loop")).Tap(loopContinue).Wait(1.5);
        for (size_t i = 0; i < lesson.size(); ++i) {
            script.Screenshot(Shot("3-upgrade-" + std::to_string(i + 1), i == 1)).Tap(lesson[i]).Wait(1.2);
        }
        script.Wait(1).Screenshot(Shot("3-upgraded"));
        const RunResult run = Play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        std::smatch paid;
        ASSERT_TRUE(std::regex_search(run.log, paid, std::regex(R"(Offline income is \(([0-9.]+)\w* /)"))) << run.log;
        EXPECT_GT(std::stod(paid[1]), 0) << "nothing paid for two hours away";
        const std::vector<int> holds = StepsPerHold(run.log, {Shot("3-hold-1", false), Shot("3-hold-2", false)});
        ASSERT_EQ(holds.size(), 2u) << run.log;
        for (size_t i = 0; i < holds.size(); ++i) EXPECT_GE(holds[i], 1) << "hold " << i + 1 << " bought nothing";
        EXPECT_EQ(SavedSteps(data_ / "EiffelTower.slot"), stepsBefore + holds[0] + holds[1]);
        EXPECT_GE(SavedSteps(data_ / "EiffelTower.slot"), content::tutorial::howToBuildMoreSteps);
        EXPECT_GT(Global()["money"][0].get<double>() + 1, moneyBefore) << "the time away paid less than the holds cost";
        EXPECT_TRUE(LessonDone("GameLoop")) << "the page on how the game goes round was not closed";
        EXPECT_TRUE(LessonDone("HowToUpgrade")) << "the hand's upgrades were not all bought";
        EXPECT_EQ(Global().value("moneySoftIncrementLevel", -1), 1) << "the tap reward's upgrade was not bought";
    }

    // --- A boost, back once the tower has grown: Income x2, its first use free (the window offers Claim).
    glm::ivec2 incomeBoost{}, takeBoost{};
    {
        std::unique_ptr<GameScreen> screen = Screen();
        ASSERT_TRUE(screen->WaitForGameplay());
        screen->Driver().RunSeconds(3);
        incomeBoost = screen->Centre("/UI/Boosts/IncomeRate").value_or(glm::ivec2(-1));
        ASSERT_GT(incomeBoost.x, 0) << "the income boost has not come back";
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
    ViewPlaces secondView;
    glm::ivec2 claimForAdvert{};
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
        screen->Tap(build);
        ASSERT_TRUE(screen->Driver().RunUntil([&] { return screen->Engine().FindComponent<UI::Modals::BonusNewBuildingModal>(); }, 2400));
        screen->Driver().RunSeconds(1);
        claimForAdvert = screen->Centre(ClaimForAdvert).value_or(glm::ivec2(-1));
        screen->Tap(claim);
        screen->Driver().RunSeconds(1);
        secondView = MeasureView(*screen);
    }
    ASSERT_GT(build.x, 0);
    ASSERT_GT(claimForAdvert.x, 0) << "the second landmark's start window offers no advert";
    {
        Script script;
        script.Wait(SlotTapTime - 0.3).Screenshot(Shot("6-globe", false)).Tap(slot).Wait(1.5).Screenshot(Shot("6-selection")).Tap(build).Wait(6)
            .Screenshot(Shot("6-second")).Tap(claimForAdvert, 0.1).Wait(0.3).Screenshot(Shot("6-advert")).Wait(2.5)
            .Screenshot(Shot("6-second-claimed"));
        // The start bonus doubled for a short advert, watched to its end.
        const RunResult run = Play(script, {"--ad-seconds", "1"});
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json owned = Global()["ownedBuildings"];
        ASSERT_EQ(owned.size(), 2u) << Global().dump();
        EXPECT_EQ(owned[1].value("name", ""), second);
        EXPECT_EQ(owned[1].value("slotId", -1), secondSlotId);
        EXPECT_NE(run.log.find("Loading scene " + second), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("watched to the end"), std::string::npos) << "the advert for the doubled bonus did not play: " << run.log;
        EXPECT_TRUE(Global()["newBuildingBonuses"].empty()) << "the second landmark's start bonus was not paid: " << Global().dump();
    }
    // Its own scene on screen: another sky and ground than the first landmark's, nothing built yet.
    const Foreground secondScene = BuildingIn(Shot("6-second-claimed"), secondView);
    const glm::vec3 change = glm::abs(secondScene.background - empty.background);
    EXPECT_GT(std::max({change.r, change.g, change.b}), 8.0f) << "the second landmark's scene looks like the first's";
    EXPECT_LT(secondScene.pixels, built.pixels) << "a new landmark shows a building already";
}

}  // namespace
}  // namespace play_tests
