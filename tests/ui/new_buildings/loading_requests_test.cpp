// Entering a building from the globe: a request while a switch is under way is ignored, and the direct
// path (the gameplay scene loaded beside the globe) runs the gameplay start-up once, for the building
// and slot it was asked for.

#include "gameplay/earth/district.h"
#include "startup/loading.h"
#include "tests/ui/new_buildings/selection_support.h"

namespace selection_tests {
namespace {

class LoadingRequests : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        WriteSave({{"EiffelTower", 0, true}});
        StartOnGlobe();
    }
    engine::ScopedLogCapture log;
};

TEST_F(LoadingRequests, ASecondSwitchWhileOneRunsIsIgnored) {
    UI::Loading::BuildingName = "LeaningTower";
    UI::Loading::SlotID = 1;
    UI::Loading::Load(true);
    ASSERT_TRUE(UI::Loading::IsSwitching());
    // A second tap during the switch, for another building and the other way.
    UI::Loading::BuildingName = "LeaningTower";
    UI::Loading::Load(false);
    ASSERT_TRUE(driver.RunUntil([] { return GameplayReady(); }, 1200));
    driver.Step(30);
    EXPECT_TRUE(log->Contains("Loading: already switching scenes, ignored a request for Earth"));
    EXPECT_TRUE(UI::Loading::LoadsGameplay());
    EXPECT_EQ(engine->FindScene("Earth"), nullptr);
    EXPECT_EQ(log->Count("Gameplay is initialized"), 1u);
    EXPECT_FALSE(UI::Loading::IsSwitching());
    // Once the switch is over, the next request goes through: back to the globe.
    UI::Loading::Load(false);
    ASSERT_TRUE(driver.RunUntil([&] { return engine->FindScene("Earth") != nullptr; }, 600));
    EXPECT_EQ(engine->FindScene("Gameplay"), nullptr);
}

TEST_F(LoadingRequests, TheDirectPathRunsOneStartUpForTheRequestedBuildingAndSlot) {
    auto* district = engine->FindComponent<Gameplay::District::District>();
    ASSERT_NE(district, nullptr);
    district->StartRoutine(district->LoadDirect(3, "LeaningTower"));
    EXPECT_TRUE(district->IsLoading());
    // A second request while the first runs.
    district->StartRoutine(district->LoadDirect(4, "BigBen"));
    ASSERT_TRUE(driver.RunUntil([] { return GameplayReady(); }, 1200));
    driver.Step(30);
    EXPECT_FALSE(district->IsLoading());
    EXPECT_NE(engine->FindScene("Earth"), nullptr) << "loaded beside the globe";
    EXPECT_EQ(log->Count("SceneWatchdog: loaded Gameplay"), 1u);

    auto* controller = Gameplay::GameplayController::Instance();
    EXPECT_EQ(controller->CurrentBuildingName(), "LeaningTower");
    EXPECT_EQ(controller->SlotId(), 3);
    EXPECT_EQ(log->Count("Loading buildings"), 1u);
    EXPECT_EQ(log->Count("Gameplay is initialized"), 1u);
    EXPECT_EQ(engine->FindScene("EiffelTower"), nullptr) << "no start-up for the building of an earlier entry";
    Data::Progress* progress = Data::Progress::Instance();
    ASSERT_TRUE(progress->IsBuildingOwned("LeaningTower"));
    EXPECT_EQ(progress->OwnedBuildings().back().slotId, 3);
    EXPECT_FALSE(progress->IsBuildingOwned("BigBen"));

    // The building is on screen already: nothing to load.
    district->StartRoutine(district->LoadDirect(3, "LeaningTower"));
    EXPECT_FALSE(district->IsLoading());
    driver.Step(5);
    EXPECT_EQ(log->Count("SceneWatchdog: loaded Gameplay"), 1u);
}

}  // namespace
}  // namespace selection_tests
