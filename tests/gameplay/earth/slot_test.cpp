// Slots on the globe: flag or finished landmark by the progress, and the way a confirmed slot leads
// into its building.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/earth/globe_mesh.h"
#include "engine/data_folder.h"
#include "engine/render/mesh_renderer.h"
#include "startup/loading.h"
#include "tests/gameplay/earth/earth_fixture.h"

namespace EarthTesting {
namespace {

TEST(SlotCompletion, CountsStepsAsWholeNumbers) {
    struct Case {
        long long built, required;
        bool complete;
    };
    // The last two are a step short of counts that single precision cannot tell apart from the end.
    const Case cases[] = {{0, 1, false},          {418, 419, false},          {419, 419, true}, {420, 419, true},
                          {16777216, 16777217, false}, {33554431, 33554432, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Slot::IsComplete(c.built, c.required), c.complete) << c.built << " of " << c.required;
}

class SlotTest : public EarthTest {};

TEST_F(SlotTest, ShowsTheFlagUntilEveryStepIsBuilt) {
    BuildUpTo("BigBen", 3, 1);
    BuildUpTo("TajMahal", 4, 0);
    LoadGlobe();
    struct Case {
        const char* building;
        bool complete;
    };
    // Not owned, one step short, finished.
    for (const Case& c : {Case{"Colosseum", false}, Case{"BigBen", false}, Case{"TajMahal", true}}) {
        Slot& slot = SlotOf(c.building);
        EXPECT_EQ(slot.ShowsComplete(), c.complete) << c.building;
        EXPECT_EQ(slot.flag->ActiveSelf(), !c.complete) << c.building;
        EXPECT_EQ(slot.completeObject->ActiveSelf(), c.complete) << c.building;
    }
}

TEST_F(SlotTest, EveryLandmarkHasASlotAtItsPlaceWithItsModel) {
    LoadGlobe();
    const auto buildings = Data::Buildings::Instance()->All();
    ASSERT_EQ(TheDistrict().Slots.size(), buildings.size());
    auto placeOf = [](const Data::Buildings::BuildingInfo& info) {
        return content::earth::DirectionOf(info.Location()->latitude, info.Location()->longitude);
    };
    auto degrees = [](glm::vec3 a, glm::vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))); };
    const float crowd = content::earth::EarthBuilder::minSlotDegrees;
    for (size_t i = 0; i < buildings.size(); ++i) {
        SCOPED_TRACE(buildings[i].Name());
        Slot& slot = SlotOf(buildings[i].Name());
        EXPECT_EQ(slot.slotId, static_cast<int>(i));
        // On the surface of the unit globe: at its real place, or moved a little from a neighbour that
        // stands closer than a flag's width.
        const glm::vec3 p = slot.Owner().LocalPosition();
        EXPECT_NEAR(glm::length(p), 1.0f, 1e-4f);
        bool crowded = false;
        for (size_t j = 0; j < buildings.size(); ++j)
            crowded = crowded || (j != i && degrees(placeOf(buildings[i]), placeOf(buildings[j])) < crowd);
        EXPECT_LE(degrees(glm::normalize(p), placeOf(buildings[i])), crowded ? crowd * 0.5f : 0.01f);
        // The miniature has something to draw.
        std::vector<engine::MeshRenderer*> parts;
        slot.completeObject->GetComponentsInChildren(parts, true);
        EXPECT_GE(parts.size(), 3u);
    }
}

TEST_F(SlotTest, NoTwoSlotsCrowdEachOther) {
    LoadGlobe();
    const auto& slots = TheDistrict().Slots;
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j) {
            const glm::vec3 a = glm::normalize(slots[i]->Owner().LocalPosition()), b = glm::normalize(slots[j]->Owner().LocalPosition());
            EXPECT_GE(glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))), content::earth::EarthBuilder::minSlotDegrees - 0.05f)
                << slots[i]->buildingName << " and " << slots[j]->buildingName;
        }
}

TEST_F(SlotTest, ASecondConfirmationDuringTheSwitchIsIgnored) {
    LoadGlobe();
    District& district = TheDistrict();
    district.Load(0, "EiffelTower");
    district.Load(3, "BigBen");
    EXPECT_TRUE(district.IsLoading());
    EXPECT_EQ(UI::Loading::BuildingName, "EiffelTower");
    EXPECT_EQ(UI::Loading::SlotID, 0);
}

TEST_F(SlotTest, TheDirectPathLoadsTheBuildingBesideTheGlobe) {
    Progress();
    LoadGlobe();
    District& district = TheDistrict();
    district.StartRoutine(district.LoadDirect(2, "GreatPyramid"));
    EXPECT_TRUE(district.IsLoading());
    ASSERT_TRUE(driver.RunUntil([&] { return !district.IsLoading(); }, 600));
    EXPECT_NE(engine->FindScene("Globe"), nullptr);
    EXPECT_NE(engine->FindScene("Gameplay"), nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return engine->FindScene("GreatPyramid") != nullptr; }, 600));
    EXPECT_TRUE(Data::Progress::Instance()->IsBuildingOwned("GreatPyramid"));
    // With the building's scene there already, the path ends at once.
    district.StartRoutine(district.LoadDirect(2, "GreatPyramid"));
    EXPECT_FALSE(district.IsLoading());
}

// The app's first start builds the globe before its start-up has loaded the saves: the slots must
// still show what the saves say once they are read.
TEST_F(SlotTest, RefreshesWhenTheSavesAreReadAfterTheGlobeWasBuilt) {
    const Data::Buildings::BuildingInfo* info = (*Data::Buildings::Instance())["EiffelTower"];
    nlohmann::ordered_json slot = {{"version", 2}, {"time", 0}, {"_elements", nlohmann::json::array()}};
    for (const auto& e : info->EditorElements())
        slot["_elements"].push_back({{"e", e.Element()->Name()}, {"d", {{"step", e.Count()}, {"level", 0}, {"isRewarded", false}}}});
    ASSERT_TRUE(engine->Data().WriteText("EiffelTower.slot", slot.dump()));
    nlohmann::ordered_json global = {{"version", 2}, {"time", 0}, {"offlineIncomeStartTime", 2147483647.0}, {"money", {0, 0}},
                                     {"bankLevel", 0}, {"moneySoftIncrementLevel", 0}, {"temporalBoosts", nlohmann::json::array()}};
    global["ownedBuildings"] = {{{"name", "EiffelTower"}, {"slotId", 0}}};
    ASSERT_TRUE(engine->Data().WriteText("global.slot", global.dump()));

    LoadGlobe();
    Progress();
    driver.Step(1);
    EXPECT_TRUE(SlotOf("EiffelTower").ShowsComplete());
}

}  // namespace
}  // namespace EarthTesting
