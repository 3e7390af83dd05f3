// The shipped landmarks: every data file loads, uses every kind of piece inside and out, and its pieces
// take exactly the step counts that the catalogue (and with it the balance and the saves) relies on.

#include <gtest/gtest.h>

#include <set>

#include "tests/common/construction_fixture.h"
#include "content/landmarks/landmark_builder.h"
#include "data/buildings.h"
#include "engine/log.h"

namespace ConstructionTesting {
namespace {

using content::landmarks::LandmarkBuilder;
using content::landmarks::PieceData;

class LandmarksTest : public ConstructionTest {};

TEST_F(LandmarksTest, EveryLandmarkUsesEveryKindOfPieceInsideAndOut) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    // Without this check an empty catalogue would pass, as the loop would have nothing to test. A
    // landmark added to the catalogue needs the number raised.
    ASSERT_EQ(catalogue->All().size(), 12u);
    for (const auto& info : catalogue->All()) {
        SCOPED_TRACE(info.Name());
        // Capturing starts before the load, so whatever the loader logs fails the test and is
        // shown with its text.
        engine::ScopedLogCapture log;
        // Starts as true, so a false afterwards can only come from LoadPieces.
        bool clean = true;
        const std::vector<PieceData> pieces = LandmarkBuilder::LoadPieces(info.Name(), clean);
        EXPECT_TRUE(clean);
        EXPECT_EQ(log->Texts(), std::vector<std::string>{});
        std::set<PieceData::Kind> kinds;
        std::set<PieceData::Placement> placements;
        for (const PieceData& piece : pieces) {
            kinds.insert(piece.kind);
            placements.insert(piece.placement);
        }
        // Sets keep each value once, so the sizes tell how many different kinds and placements
        // occur, however many pieces there are.
        EXPECT_EQ(kinds.size(), 3u);
        EXPECT_EQ(placements.size(), 2u);
    }
}

TEST_F(LandmarksTest, CatalogueCountsAreWhatThePiecesTake) {
    for (const auto& info : Data::Buildings::Instance()->All()) {
        SCOPED_TRACE(info.Name());
        bool clean = true;
        // The flag is only needed for the call here; the test above checks it.
        const auto totals = LandmarkBuilder::StepsPerElement(LandmarkBuilder::LoadPieces(info.Name(), clean));
        std::vector<std::pair<std::string, int>> catalogue;
        for (const auto& element : info.EditorElements()) catalogue.emplace_back(element.Element()->Name(), element.Count());
        std::vector<std::pair<std::string, int>> sortedTotals = totals;
        // The order of the elements does not matter in this test: Stone 40, Glass 20 and Glass 20,
        // Stone 40 both sort to Glass first. A missing element or a count that is off by one still
        // fails.
        std::sort(sortedTotals.begin(), sortedTotals.end());
        std::sort(catalogue.begin(), catalogue.end());
        EXPECT_EQ(sortedTotals, catalogue);
    }
}

TEST_F(LandmarksTest, EachSceneHoldsItsBuildingWithTheCatalogueTotals) {
    // An empty scene that stays loaded, so each landmark can be loaded beside it and unloaded
    // again.
    engine->RegisterScene("Stage", [](engine::Scene&) {});
    ASSERT_TRUE(engine->LoadScene("Stage"));
    for (const auto& info : Data::Buildings::Instance()->All()) {
        SCOPED_TRACE(info.Name());
        ASSERT_TRUE(engine->LoadScene(info.Name(), engine::LoadMode::Beside));
        engine::Scene* scene = engine->FindScene(info.Name());
        ASSERT_NE(scene, nullptr);
        // The building has to sit on the scene's first root object.
        Gameplay::Building* building = scene->Root(0)->GetComponent<Gameplay::Building>();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->Owner().Name(), info.Name());
        driver.Step();
        int total = 0;
        std::vector<const Data::Element*> order;
        for (const auto& element : info.EditorElements()) {
            total += element.Count();
            order.push_back(element.Element());
            EXPECT_EQ(building->GetStepsCount(element.Element()), element.Count()) << element.Element()->Name();
        }
        EXPECT_EQ(building->StepsCount(), total);
        // Here the order counts: the building must list its elements just as the catalogue does.
        EXPECT_EQ(building->Elements(), order);
        // The height must lie between 10 and 60 units, and the lowest point at most half a unit
        // below zero.
        EXPECT_GT(building->Bounds().Size().y, 10.0f);
        EXPECT_LT(building->Bounds().Size().y, 60.0f);
        EXPECT_GE(building->Bounds().Min().y, -0.5f);
        // Asks for five steps too many and expects only those that fit: for a total of 80, 85 are
        // asked for and 80 taken.
        EXPECT_EQ(building->AddSteps(total + 5, false, false), total);
        EXPECT_TRUE(building->IsComplete());
        engine->UnloadSceneAsync(scene);
        // Unloading is asynchronous, so it gets two frames before the next landmark is loaded.
        driver.Step(2);
    }
}

}  // namespace
}  // namespace ConstructionTesting
