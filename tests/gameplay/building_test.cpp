// The building: how bought steps reach its pieces, the replay of saved steps, the totals and events.

#include <gtest/gtest.h>

#include "tests/common/construction_fixture.h"
#include "engine/log.h"

namespace ConstructionTesting {
namespace {

using Placement = Buildable::PlacementType;

// Drives a whole building: a test lays out sequences of recording pieces, starts the building with
// one frame, then adds steps and compares the pieces, the saved progress and the events. Bought
// steps flow through an element's pieces in sequence order and are written to the progress; on
// start, and on a repeated ApplyProgress, saved steps flow back the same way without being
// written. Sequences and saved steps therefore have to be set up before Start(). The focus list
// collects what the building reports for the player's view and is shared by all checks of a test.
class BuildingTest : public ConstructionTest {
protected:
    void SetUp() override {
        ConstructionTest::SetUp();
        progress = &Progress();
        progress->OwnBuilding("EiffelTower", 0);
        stone = Element("Stone");
        steel = Element("Steel");
        building = MakeBuilding();
        building->OnFocus.Add([this](Placement p, glm::vec3 c) { focus.push_back({p, c}); });
    }
    // Pieces of `element` taking these steps, one sequence, placed one unit apart along x.
    std::vector<RecordingPiece*> Sequence(const Data::Element* element, std::vector<int> steps) {
        std::vector<RecordingPiece*> pieces;
        // A vector of derived pointers does not convert to a vector of base pointers, so the same
        // pieces are gathered twice: typed for the test, plain for the sequence. Their order is
        // the order in which they are filled.
        std::vector<Buildable*> raw;
        for (int s : steps) {
            RecordingPiece* piece = Piece(&building->Owner(), element, s);
            piece->Owner().SetLocalPosition({static_cast<float>(pieceCount) * 10, 0, 0});
            pieces.push_back(piece);
            raw.push_back(piece);
        }
        AddSequence(building, element, raw);
        return pieces;
    }
    // Starts the building: counting and the replay happen before its first frame.
    void Start() { driver.Step(); }

    // The arguments of one OnFocus call, kept in the order the calls arrive.
    struct Focus {
        Placement placement;
        glm::vec3 centre;
    };
    Data::Progress* progress = nullptr;
    const Data::Element* stone = nullptr;
    const Data::Element* steel = nullptr;
    Building* building = nullptr;
    std::vector<Focus> focus;
};

TEST_F(BuildingTest, PurchaseCrossesIntoTheNextPieceAndFocusesIt) {
    auto pieces = Sequence(stone, {4, 10});
    Start();
    ASSERT_EQ(building->AddSteps(stone, 2, false, true), 2);
    // Drops whatever the first purchase reported, so the count below belongs to the second one.
    focus.clear();

    // The first piece lacks 2 of its 4 steps, so 5 splits into 2 there and 3 in the next piece,
    // which is the one focused.
    EXPECT_EQ(building->AddSteps(stone, 5, false, true), 5);
    EXPECT_EQ(pieces[0]->Step(), 4);
    EXPECT_EQ(pieces[1]->Step(), 3);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].centre, pieces[1]->GetBounds().center);
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 7);
}

TEST_F(BuildingTest, RunningDryPlacesWhatItCanWithoutFocus) {
    Sequence(stone, {2, 1});
    Start();
    // Capacity is 2 + 1 = 3, so 2 of the 5 steps find no place. A purchase that cannot be placed
    // in full raises no focus, yet the 3 placed steps are saved.
    EXPECT_EQ(building->AddSteps(stone, 5, true, true), 3);
    EXPECT_TRUE(focus.empty());
    EXPECT_FALSE(building->IsAnyVacantBuildables(stone));
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 3);
}

TEST_F(BuildingTest, ExactFillFocusesAndCompletionIsRaisedOnEveryCallAfterwards) {
    Sequence(stone, {3});
    Sequence(steel, {2});
    int completions = 0;
    // Completion is a shared event, so the comparison adds 1 for this building and 0 for another.
    Building::OnCompleteEvent().Add([&](Building* b) { completions += b == building; });
    Start();
    EXPECT_EQ(building->AddSteps(stone, 3, false, true), 3);
    EXPECT_EQ(focus.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(building->AddSteps(steel, 2, false, true), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(building->IsComplete());
    // Neither of the last two calls places a step, but each raises completion again, taking the
    // count from 1 to 3. A listener must cope with repeated calls.
    EXPECT_EQ(building->AddSteps(steel, 1, false, true), 0);
    EXPECT_EQ(building->AddSteps(stone, 0, false, true), 0);
    EXPECT_EQ(completions, 3);
}

TEST_F(BuildingTest, BuildingFormSpreadsOverElementsInOrder) {
    Sequence(stone, {3});
    Sequence(steel, {20});
    Start();
    EXPECT_EQ(building->Elements(), (std::vector<const Data::Element*>{stone, steel}));
    // Without an element the steps go through the elements in order: stone takes its 3, steel the
    // remaining 7.
    EXPECT_EQ(building->AddSteps(10, false, true), 10);
    EXPECT_EQ(building->GetStep(stone), 3);
    EXPECT_EQ(building->GetStep(steel), 7);
    EXPECT_EQ(building->Step(), 10);
    EXPECT_EQ(building->StepsCount(), 23);
}

TEST_F(BuildingTest, ReplayDoesNotTouchTheProgressAndCapsAtCapacity) {
    // More is saved than the 4 + 6 stone steps the pieces can hold. The replay shows 10 and leaves
    // the saved 50 as it is, so the total is 10 + 2 = 12, not 52.
    progress->SetElementStep("EiffelTower", stone, 50);
    progress->SetElementStep("EiffelTower", steel, 2);
    auto stones = Sequence(stone, {4, 6});
    Sequence(steel, {5});
    std::vector<Building*> instanced;
    // Must be registered before Start(), since the event is raised during it.
    Building::OnInstanced().Add([&](Building* b) { instanced.push_back(b); });
    Start();  // the replay runs before the first frame
    EXPECT_EQ(instanced, std::vector<Building*>{building});
    EXPECT_EQ(building->GetStep(stone), 10);
    EXPECT_EQ(building->Step(), 12);
    EXPECT_LT(building->Step(), 52);
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 50);
    // Replayed steps are shown at once, hence the false: the last stone piece goes to 6 without a
    // play-out.
    EXPECT_EQ(stones[1]->shown.back(), (RecordingPiece::Shown{6, false}));
}

TEST_F(BuildingTest, RepeatedReplayShowsExactlyTheSavedSteps) {
    progress->SetElementStep("EiffelTower", stone, 5);
    Sequence(stone, {4, 6});
    Start();
    ASSERT_EQ(building->Step(), 5);
    // A replay adds the difference between saved and shown steps. Here that is 5 − 5 = 0, so
    // repeating it must not fill the remaining 5.
    building->ApplyProgress(*progress);
    building->ApplyProgress(*progress);
    EXPECT_EQ(building->Step(), 5);
    EXPECT_TRUE(building->IsAnyVacantBuildables(stone));
    // Steps bought since are part of the saved steps: a replay now adds nothing either.
    EXPECT_EQ(building->AddSteps(stone, 3, false, true), 3);
    building->ApplyProgress(*progress);
    EXPECT_EQ(building->Step(), 8);
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 8);
}

TEST_F(BuildingTest, AnElementInTwoSequencesGoesOnIntoTheSecond) {
    auto first = Sequence(stone, {2});
    Sequence(steel, {1});
    auto second = Sequence(stone, {3});
    progress->SetElementStep("EiffelTower", stone, 4);  // saved steps replay the same way
    Start();
    EXPECT_EQ(building->GetStepsCount(stone), 5);
    // The 4 saved steps fill the first piece with 2 and carry on past the steel sequence into the
    // second stone one. Of its 3 steps one stays open, so the request for 5 places 1.
    EXPECT_EQ(first[0]->Step(), 2);
    EXPECT_EQ(second[0]->Step(), 2);
    EXPECT_EQ(building->AddSteps(stone, 5, false, true), 1);
    EXPECT_FALSE(building->IsAnyVacantBuildables(stone));
}

TEST_F(BuildingTest, UnknownElementsAndEmptyBuildings) {
    Sequence(stone, {2});
    Start();
    EXPECT_EQ(building->GetStepsCount(steel), 0);
    EXPECT_EQ(building->AddSteps(steel, 3, true, true), 0);
    // A deliberately bogus non-null value that is never dereferenced. It proves that a failed
    // lookup sets the output to null instead of leaving it untouched.
    Buildable* piece = reinterpret_cast<Buildable*>(1);
    EXPECT_FALSE(building->TryGetVacantBuildable(steel, piece));
    EXPECT_EQ(piece, nullptr);
    EXPECT_EQ(building->AddSteps(stone, -4, true, true), 0);
    EXPECT_TRUE(focus.empty());

    Building* empty = MakeBuilding("LeaningTower");
    driver.Step();
    // With no steps at all, building and piece count as complete with progress 1, which avoids a
    // division of 0 by 0.
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(empty->CompleteProgress(), 1.0f);
    RecordingPiece* none = Piece(&empty->Owner(), stone, 0);
    EXPECT_EQ(none->CompleteProgress(), 1.0f);
}

TEST_F(BuildingTest, PieceWithoutElementCountsOnlyTowardTheTotal) {
    RecordingPiece* plain = Piece(&building->Owner(), nullptr, 4);
    RecordingPiece* stoneOne = Piece(&building->Owner(), stone, 2);
    AddSequence(building, stone, {plain, stoneOne});
    Start();
    EXPECT_EQ(building->StepsCount(), 6);
    EXPECT_EQ(building->GetStepsCount(stone), 2);
    // The piece without an element still takes its turn in the stone sequence: 4 steps go into it
    // and 2 into the stone piece. That is why 6 are accepted although stone itself counts just 2.
    EXPECT_EQ(building->AddSteps(stone, 6, false, false), 6);
    EXPECT_EQ(plain->Step(), 4);
}

TEST_F(BuildingTest, NamedAfterItsSceneAndMovedByItsBoxAnchor) {
    engine->RegisterScene("TestTower", [](engine::Scene& scene) {
        auto* root = scene.CreateObject("Root");
        auto* b = root->AddComponent<Building>();
        b->bounds = Gameplay::Box(glm::vec3(1, 5, 1), glm::vec3(2, 10, 2));
    });
    ASSERT_TRUE(engine->LoadScene("TestTower", engine::LoadMode::Beside));
    Building* loaded = engine->FindScene("TestTower")->Root(0)->GetComponent<Building>();
    EXPECT_EQ(loaded->Owner().Name(), "TestTower");
    // The −1 anchors the box by its bottom. The bottom centre starts at (1, 0, 1), so bringing it
    // to the origin shifts the object by (−1, 0, −1) and leaves the box centre at height 5.
    loaded->MoveTo({0, 0, 0}, -1);
    EXPECT_EQ(loaded->Bounds().center, glm::vec3(0, 5, 0));
    EXPECT_EQ(loaded->Owner().WorldPosition(), glm::vec3(-1, 0, -1));
}

TEST_F(BuildingTest, CalcBoundsSnapsToQuarterUnits) {
    RecordingPiece* piece = Piece(&building->Owner(), stone, 1);
    // Edges go to the nearest quarter, not outward: 3.37 is 13.48 quarters and drops to 3.25,
    // while −0.13 is −0.52 quarters and becomes −0.25.
    piece->box = Gameplay::Box::FromMinMax({0.1f, 0.0f, -0.13f}, {1.9f, 3.37f, 0.2f});
    building->CalcBounds();
    EXPECT_EQ(building->Bounds().Min(), glm::vec3(0.0f, 0.0f, -0.25f));
    EXPECT_EQ(building->Bounds().Max(), glm::vec3(2.0f, 3.25f, 0.25f));
}

// A listener that a building or a scene object adds to a long-lived event ends with it.
TEST_F(BuildingTest, ListenersOfEndedObjectsAreNeverCalled) {
    Sequence(stone, {2});
    engine::SceneObject* watcher = Make("Watcher");
    auto* component = watcher->AddComponent<RecordingPiece>();
    int calls = 0;
    // Passing the component ties the listener to its lifetime, so no explicit removal is needed
    // when its object is destroyed.
    Building::OnInstanced().Add(component, [&](Building*) { ++calls; });
    Start();
    EXPECT_EQ(calls, 1);
    engine->Destroy(watcher);
    // Gives the engine a frame to finish the destruction before the building replays its progress.
    driver.Step();
    building->ApplyProgress(*progress);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ConstructionTesting
