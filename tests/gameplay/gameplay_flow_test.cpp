// Whole visits of the gameplay scene, started the way the game starts: the building replays exactly the
// saved steps on every visit, and nothing of an earlier visit is ever called again.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/common/construction_fixture.h"
#include "gameplay/buildables/buildable_bricks.h"
#include "startup/loading.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/gameplay_controller.h"
#include "gameplay/obscure_controller.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/ui_controller.h"
#include "engine/input/input.h"
#include "engine/math/math_functions.h"
#include "engine/ui/ui_system.h"

namespace ConstructionTesting {
namespace {

using Gameplay::GameplayController;

// Loads scenes the way the running game does, waits for a gameplay controller that holds a
// building, then compares building, saves, camera and events with one another. Tests go through
// WaitForGameplay first and work on the controller's current building afterwards. Steps are read
// twice, from the building and from Data::Progress, so a replay that loses or repeats steps shows
// as a difference. A listener that must hear the start-up has to be added after LoadScene and
// before WaitForGameplay, because the building is made current during that wait.
class GameplayFlowTest : public ConstructionTest {
protected:
    // Steps until a gameplay controller other than `previous` has finished its start-up.
    GameplayController* WaitForGameplay(const GameplayController* previous = nullptr) {
        GameplayController* controller = nullptr;
        const bool up = driver.RunUntil([&] {
            controller = GameplayController::IsInstanced() ? GameplayController::Instance() : nullptr;
            // Right after a reload is requested the old controller can still be the instance,
            // initialized and with a building. Without the comparison to `previous` the wait would
            // end at once on the visit being left.
            return controller && controller != previous && Common::InitFramework::IsInitialized(controller) &&
                   controller->CurrentBuilding();
        }, 1200);
        // An ASSERT cannot stand in a function that returns a value, so a timeout is recorded here
        // and callers must check for null themselves.
        EXPECT_TRUE(up) << "the gameplay scene did not come up";
        // On a timeout `controller` may point to one that is only half started, so it is not
        // handed out.
        return up ? controller : nullptr;
    }
    int SavedSteps(const Building& building) {
        int sum = 0;
        for (const Data::Element* element : building.Elements())
            sum += Data::Progress::Instance()->GetElementStep(building.Owner().Name(), element);
        return sum;
    }
};

TEST_F(GameplayFlowTest, EveryVisitShowsExactlyTheSavedStepsAndEndsTheLastOne) {
    engine->LoadScene("Loading");
    GameplayController* first = WaitForGameplay();
    ASSERT_NE(first, nullptr);
    Building* building = first->CurrentBuilding();
    EXPECT_EQ(building->Owner().Name(), "EiffelTower");
    EXPECT_EQ(building->Step(), 0);
    std::vector<Building*> changes;
    // Added after the start-up, so the first building's own announcement is not in the list and it
    // must stay empty to the end.
    first->OnCurrentBuildingChanged.Add(first, [&](Building* b) { changes.push_back(b); });
    EXPECT_EQ(building->AddSteps(40, true, true), 40);
    driver.RunSeconds(2);

    // The raw pointers dangle once the scene is gone. The Refs turn false instead, which lets the
    // loop ask whether the first visit has really ended.
    engine::Ref<GameplayController> firstRef = first;
    engine::Ref<Building> firstBuilding = building;
    // Counts what the saves should hold: visit 2 finds 40 and leaves 65, visit 3 finds 65 and
    // leaves 90.
    int expected = 40;
    for (int visit = 2; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        // Taken before the load, as the wait needs the old controller to tell the new one from it.
        GameplayController* previous = GameplayController::Instance();
        UI::Loading::Load(false);  // back to the globe, which sends the player on into the unfinished building
        GameplayController* controller = WaitForGameplay(previous);
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(firstRef);
        EXPECT_FALSE(firstBuilding);
        Building* again = controller->CurrentBuilding();
        EXPECT_EQ(again->Step(), expected);
        // The replay must not be saved as new purchases, or the saved sum would run ahead of the
        // 40 or 65 expected.
        EXPECT_EQ(SavedSteps(*again), expected);
        // The scene's UI root is wired to this visit's camera and see-through controller.
        ASSERT_TRUE(UI::UIController::IsInstanced());
        EXPECT_EQ(UI::UIController::Instance()->WiredCamera(), Gameplay::GameplayCamera::Instance());
        EXPECT_EQ(UI::UIController::Instance()->WiredObscure(), Gameplay::ObscureController::Instance());
        EXPECT_EQ(again->AddSteps(25, true, true), 25);
        expected += 25;
        driver.RunSeconds(1.5);
        EXPECT_EQ(again->Step(), SavedSteps(*again));
    }
    EXPECT_TRUE(changes.empty()) << "a controller of the first visit heard a later building";
}

TEST_F(GameplayFlowTest, ABuildingLoadedAlreadyIsUsedAndReplayedOnce) {
    Data::Progress& progress = Progress();
    // The saves are filled before the building's scene loads, since the building takes its 7 steps
    // from them.
    progress.OwnBuilding("EiffelTower", 0);
    progress.SetElementStep("EiffelTower", Element("Stone"), 7);
    ASSERT_TRUE(engine->LoadScene("EiffelTower"));
    driver.Step();
    Building* building = engine->FindComponent<Building>();
    // The building has replayed by itself, with no gameplay scene yet. If the start-up replayed it
    // again on top, the later check would find 14 instead of 7.
    ASSERT_EQ(building->Step(), 7);
    UI::Loading::BuildingName = "EiffelTower";
    ASSERT_TRUE(engine->LoadScene("Gameplay", engine::LoadMode::Beside));
    std::vector<Building*> announced;
    engine->FindComponent<GameplayController>()->OnCurrentBuildingChanged.Add([&](Building* b) { announced.push_back(b); });
    GameplayController* controller = WaitForGameplay();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->CurrentBuilding(), building);
    EXPECT_EQ(building->Step(), 7);
    // The building's scene and the gameplay scene; a third would mean the building was loaded
    // again.
    EXPECT_EQ(engine->SceneCount(), 2u);
    // The menu and the marker rebuild on every announcement: the start-up makes the building current once.
    EXPECT_EQ(announced, std::vector<Building*>{building});
}

TEST_F(GameplayFlowTest, SeeThroughHidesTheOuterPiecesOfTheBuildingTheStartUpHandsOver) {
    engine->LoadScene("Loading");
    GameplayController* controller = WaitForGameplay();
    ASSERT_NE(controller, nullptr);
    auto* obscure = Gameplay::ObscureController::Instance();
    ASSERT_NE(obscure, nullptr);
    std::vector<Buildable*> outer, inner;
    for (Buildable* piece : controller->CurrentBuilding()->AllBuildables())
        if (dynamic_cast<Gameplay::Buildables::BuildableBricks*>(piece))  // slices take no part in see-through
            (piece->Placement() == Buildable::PlacementType::Exterior ? outer : inner).push_back(piece);
    // With an empty group the counts below would prove nothing: no hidden inner pieces is
    // trivially true of no pieces.
    ASSERT_FALSE(outer.empty());
    ASSERT_FALSE(inner.empty());
    auto hidden = [&](const std::vector<Buildable*>& pieces) {
        return std::count_if(pieces.begin(), pieces.end(), [](const Buildable* p) { return !p->Visible(); });
    };

    obscure->SetLookThrough(true);
    driver.Step(5);
    // The camera's half of the building opens up; the far half and the inside stay.
    EXPECT_GT(hidden(outer), 0);
    EXPECT_LT(hidden(outer), static_cast<long>(outer.size()));
    EXPECT_EQ(hidden(inner), 0);

    obscure->SetLookThrough(false);
    driver.Step(5);
    EXPECT_EQ(hidden(outer), 0);
}

TEST_F(GameplayFlowTest, CurrentBuildingAssignmentsAndLoadingTheCurrentOne) {
    // Called for its effect alone; the result is not used.
    Progress();
    // The name and slot are handed to the start-up through these statics, so they must be set
    // before the scene loads.
    UI::Loading::BuildingName = "LeaningTower";
    UI::Loading::SlotID = 3;
    ASSERT_TRUE(engine->LoadScene("Gameplay"));
    int announced = 0;
    engine->FindComponent<GameplayController>()->OnCurrentBuildingChanged.Add([&](Building*) { ++announced; });
    GameplayController* controller = WaitForGameplay();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(announced, 1) << "the loaded building is made current once, its second replay changes nothing";
    EXPECT_TRUE(Data::Progress::Instance()->IsBuildingOwned("LeaningTower"));
    EXPECT_EQ(controller->SlotId(), 3);
    EXPECT_EQ(controller->CurrentBuildingName(), "LeaningTower");
    // A number as far out as -1000 still gives the current building, not null.
    EXPECT_EQ(controller->GetBuilding(-1000), controller->CurrentBuilding());

    int raised = 0;
    controller->OnCurrentBuildingChanged.Add([&](Building*) { ++raised; });
    Building* building = controller->CurrentBuilding();
    controller->SetCurrentBuilding(building);
    controller->SetCurrentBuilding(building);
    // Assigning the building that is already current raises the event each time, so listeners must
    // cope with repeats.
    EXPECT_EQ(raised, 2);

    bool called = false;
    const size_t scenes = engine->SceneCount();
    controller->StartRoutine(controller->LoadBuildingRoutine("LeaningTower", [&] { called = true; }));
    // The callback has run before a single frame is stepped: for the current building the routine
    // finishes within StartRoutine.
    EXPECT_TRUE(called);
    driver.Step(3);
    // Counted again some frames later, so that a scene load begun by the routine would have time
    // to show.
    EXPECT_EQ(engine->SceneCount(), scenes);
}

}  // namespace
}  // namespace ConstructionTesting

namespace ConstructionTesting {
namespace {

// The player's own pointer, through the engine's input and the UI's event system.
TEST_F(GameplayFlowTest, ADragAcrossTheViewTurnsTheCameraAndATapPays) {
    engine->LoadScene("Loading");
    ASSERT_NE(WaitForGameplay(), nullptr);
    driver.RunSeconds(1);
    // A new game's first landmark opens its start bonus over the view.
    if (auto* bonus = engine->FindComponent<UI::Modals::BonusNewBuildingModal>()) bonus->Hide();
    driver.Step(2);
    auto* camera = Gameplay::GameplayCamera::Instance();
    const glm::vec2 screen = engine->Ui().ScreenSize();
    auto turned = [&](auto&& during) {
        const float before = camera->Rotation();
        during();
        driver.RunSeconds(0.6);
        // DeltaAngle takes the short way round the wrap of the yaw: from 170 to -170 is 20
        // degrees, not 340.
        return std::abs(engine::math::DeltaAngle(before, camera->Rotation()));
    };
    // The camera may turn on its own, so the same span without input is measured first and the
    // drag has to beat it by 20 degrees.
    const float drift = turned([] {});
    const float dragged = turned([&] {
        engine->GetInput().Play(engine::input::Gesture::Drag(engine::Time::UnscaledTime(), screen * glm::vec2(0.2f, 0.45f),
                                                             screen * glm::vec2(0.7f, 0.45f), 0.4));
    });
    EXPECT_GT(dragged, drift + 20) << "drift " << drift << ", drag " << dragged;

    const double money = Progress().GetMoney(Common::Currency::Soft);
    // The tap must reach the view itself, which is why the bonus window was hidden first.
    engine->GetInput().Play(engine::input::Gesture::Tap(engine::Time::UnscaledTime(), screen * glm::vec2(0.4f, 0.4f)));
    driver.Step(5);
    EXPECT_GT(Progress().GetMoney(Common::Currency::Soft), money);
}

}  // namespace
}  // namespace ConstructionTesting
