// The app's start: the loading screen, the globe start-up with its fixed order and loading bar, and the
// choice between staying on the globe and entering the unfinished building.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/content.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "engine/data_folder.h"
#include "startup/initializer.h"
#include "startup/loading.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/saved_progress.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// One building slot of a save, in the short form that WriteSave turns into the shared helper's
// OwnedSave.
struct Owned {
    std::string name;
    int slot;
    bool complete;  // writes a building slot with every element at its full count
};

}  // namespace

// Runs the real start-up on registered content. A test that needs a save calls WriteSave before
// Start, because the start-up reads the progress; without a save the game starts as new. Start
// leaves the reported bar values in bar and the log lines in log for the checks.
class StartUpTest : public EngineTest {
protected:
    void SetUp() override { content::RegisterContent(*engine); }

    void WriteSave(const std::vector<Owned>& owned) {
        std::vector<testing_support::OwnedSave> saves;
        for (const Owned& o : owned) saves.push_back({o.name, o.slot, o.complete});
        // A failed ASSERT here returns from this helper only; the test is marked failed but
        // carries on.
        ASSERT_TRUE(testing_support::WriteSavedProgress(*engine, saves));
    }

    // Starts the app as the game does and steps until the start-up has decided.
    void Start() {
        // Hooked up before the scene loads, so that the very first bar value is recorded too. The
        // pointer can be null, so it is checked, and any later Initializer is subscribed in the
        // same way.
        Gameplay::Initializer::OnInstanceChanged().Add([this](Gameplay::Initializer* i) {
            if (i) i->OnLoading.Add(i, [this](float p) { bar.push_back(p); });
        });
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([&] { return decided(); }, 600)) << "the start-up did not decide";
        // A few more frames let the effects of the decision settle before the tests look at scenes
        // and windows.
        driver.Step(3);
    }
    // The start-up can end in two ways: a building was entered, so a GameplayController exists, or
    // the app stays on the globe and the Initializer itself finishes. IsInstanced is asked first
    // so that Instance is not used when there is none.
    bool decided() {
        return Gameplay::GameplayController::IsInstanced() ||
               (Gameplay::Initializer::IsInstanced() &&
                Common::InitFramework::IsInitialized(Gameplay::Initializer::Instance()));
    }
    bool OnScene(const char* name) { return engine->FindScene(name) != nullptr; }
    void TearDown() override {
        // The event is static and its handler captures this fixture, so a handler left behind
        // would be called in a later test with a dangling pointer.
        Gameplay::Initializer::OnInstanceChanged().Clear();
        EngineTest::TearDown();
    }

    ScopedLogCapture log;
    // Bar values in the order they were reported, since the start or the last clear.
    std::vector<float> bar;
};

TEST_F(StartUpTest, NewGameOwnsEiffelTowerInSlotZeroAndEntersGameplay) {
    Start();
    EXPECT_TRUE(OnScene("Gameplay"));
    EXPECT_TRUE(OnScene("EiffelTower"));
    const auto& owned = Data::Progress::Instance()->OwnedBuildings();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].name, "EiffelTower");
    EXPECT_EQ(owned[0].slotId, 0);
    EXPECT_EQ(UI::Loading::BuildingName, "EiffelTower");
    EXPECT_EQ(UI::Loading::SlotID, 0);
    // The result is not checked here, because the next line reports a timeout with a clearer
    // message.
    driver.RunUntil([] { return !UI::Loading::Instance()->Owner().ActiveSelf(); }, 120);
    EXPECT_FALSE(UI::Loading::Instance()->Owner().ActiveSelf()) << "the gameplay start-up hides the loading screen";
}

TEST_F(StartUpTest, LogsTheInitialisationOrderAndTheLoadingBarValues) {
    Start();
    std::vector<std::string> expected = {"Waiting for Balance...",
                                         "Initializing Progress",
                                         "Initializing BoostsController",
                                         "Initializing SyncTime",
                                         "Initializing IncomeController",
                                         "Initializing UIController",
                                         "Initializing AdsWrapper",
                                         "Initializing ShopController",
                                         "Initializing NotificationsController"};
    // Keeps just the expected lines, in log order. Other messages in between do not matter, but a
    // missing, repeated or swapped step makes the lists differ.
    std::vector<std::string> seen;
    for (const std::string& line : log->Texts())
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
    EXPECT_EQ(seen, expected);

    // 0 first, then the bar after each initialisation, as NormalizeStep(1..8).
    const std::vector<float> afterEach = {0.2415f, 0.3890f, 0.4885f, 0.5601f, 0.6141f, 0.6563f, 0.6902f, 0.7180f};
    // The starting 0 and eight later values make at least nine.
    ASSERT_GE(bar.size(), afterEach.size() + 1);
    EXPECT_EQ(bar.front(), 0.0f);
    // Values may be reported before the first initialisation ends, so the list is matched from its
    // end: tail[0] is the bar after step 1, 0.2415, and tail[7] the one after step 8, 0.7180.
    std::vector<float> tail(bar.end() - static_cast<std::ptrdiff_t>(afterEach.size()), bar.end());
    for (size_t i = 0; i < afterEach.size(); ++i) EXPECT_NEAR(tail[i], afterEach[i], 5e-5) << "after step " << i + 1;
}

// The parameter is the building name as written in the save, to show that its letter case makes no
// difference.
class StaysOnGlobeTest : public StartUpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StaysOnGlobeTest, EveryBuildingCompleteWithEiffelTowerInAnyCase) {
    // The one owned building is complete, so there is no unfinished one to enter.
    WriteSave({{GetParam(), 0, true}});
    Start();
    EXPECT_TRUE(OnScene("Earth"));
    EXPECT_FALSE(OnScene("Gameplay"));
    EXPECT_TRUE(log->Contains("Earth is initialized"));
    ASSERT_FALSE(bar.empty());
    // The bar fills completely on this path, whereas the start-up that enters a building leaves it
    // at 0.7180.
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_FALSE(UI::Loading::Instance()->Owner().ActiveSelf()) << "the loading screen hides at 1";
}

INSTANTIATE_TEST_SUITE_P(LetterCases, StaysOnGlobeTest, ::testing::Values("EiffelTower", "eiffeltower", "EIFFELTOWER"));

TEST_F(StartUpTest, CompleteThenIncompleteEntersTheIncompleteOneWithItsSlot) {
    // The slot is 3 although the building is second in the list, so the check on SlotID tells the
    // saved slot apart from the list index 1.
    WriteSave({{"EiffelTower", 0, true}, {"LeaningTower", 3, false}});
    Start();
    EXPECT_TRUE(OnScene("Gameplay"));
    EXPECT_TRUE(OnScene("LeaningTower"));
    EXPECT_EQ(UI::Loading::BuildingName, "LeaningTower");
    EXPECT_EQ(UI::Loading::SlotID, 3);
    // Still two: the starting building is not added again to an existing save.
    EXPECT_EQ(Data::Progress::Instance()->OwnedBuildings().size(), 2u);
}

TEST_F(StartUpTest, ReturningToTheGlobeRunsTheWholeSequenceAgain) {
    Start();
    ASSERT_TRUE(OnScene("Gameplay"));
    driver.Step(5);
    // The first run logged the same lines. Without clearing, the wait below would end at once and
    // the checks would pass on old output.
    log->Clear();
    bar.clear();
    UI::Loading::Load(false);
    EXPECT_TRUE(UI::Loading::Instance()->Owner().ActiveSelf()) << "the loading screen shows at once";
    ASSERT_TRUE(driver.RunUntil([&] { return log->Contains("Initializing NotificationsController"); }, 600));
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0.0f) << "the bar starts again at 0";
    EXPECT_TRUE(log->Contains("Initializing Progress"));
}

TEST(InitializerMath, NormalizeStepAndTheCreepingBar) {
    EXPECT_FLOAT_EQ(Gameplay::Initializer::NormalizeStep(0), 0.0f);
    // Steps of zero and below both give an empty bar.
    EXPECT_FLOAT_EQ(Gameplay::Initializer::NormalizeStep(-3), 0.0f);
    EXPECT_NEAR(Gameplay::Initializer::NormalizeStep(1), 0.2415, 5e-5);
    Engine e;
    auto* initializer = e.CreateObject("I")->AddComponent<Gameplay::Initializer>();
    float progress = 0;
    initializer->IncProgressTowards(progress, 1);
    // The first call covers a sixteenth of the way from 0 to the target: 0.2415 / 16 is about
    // 0.0151.
    EXPECT_NEAR(progress, Gameplay::Initializer::NormalizeStep(1) / 16, 1e-6);
    // At a sixteenth of the remaining gap per call, 201 calls leave about 0.2415 × (15/16)^201,
    // which is below 0.000001. The bar gets very close but must stay under the target, so it
    // cannot run ahead of the step it waits for.
    for (int i = 0; i < 200; ++i) initializer->IncProgressTowards(progress, 1);
    EXPECT_LT(progress, Gameplay::Initializer::NormalizeStep(1));
    EXPECT_NEAR(progress, Gameplay::Initializer::NormalizeStep(1), 1e-4);
    // IncProgress changes both arguments: the bar jumps to the value for step 2, 0.3890, and step
    // moves on to 3.
    int step = 2;
    initializer->IncProgress(progress, step);
    EXPECT_EQ(step, 3);
    EXPECT_NEAR(progress, 0.3890, 5e-5);
}
