// Taps on the globe: the click ray finds the slot under the finger wherever the globe and the camera
// have turned to, and nothing between slots, off the globe or behind it.

#include <gtest/gtest.h>

#include "content/earth/globe_mesh.h"
#include "engine/math/euler.h"
#include "gameplay/earth/click_raycaster.h"
#include "gameplay/earth/earth_rotator.h"
#include "gameplay/earth/slot_picker.h"
#include "startup/loading.h"
#include "tests/gameplay/earth/earth_fixture.h"

namespace EarthTesting {
namespace {

using Gameplay::District::ClickRaycaster;

class PickingTest : public EarthTest {
protected:
    void SetUp() override {
        EarthTest::SetUp();
        LoadGlobe();
        driver.RunSeconds(1.2);  // the camera has glided in
        Slot::OnSelectionRequested().Add([this](const std::string& name, int slotId, const Slot::LoadCallback& confirm) {
            requested.push_back(name + "@" + std::to_string(slotId));
            lastConfirm = confirm;
        });
    }
    // Turns the globe and the camera and holds them there.
    void TurnTo(float globeYaw, glm::vec3 pivotAngles) {
        engine->FindComponent<Gameplay::District::EarthRotator>()->rotateSpeed = 0;
        Orbit().rotateSpeed = 0;
        engine->FindObject("Globe")->SetLocalEulerAngles({0, globeYaw, 0});
        Pivot().SetLocalRotation(engine::math::QuatFromEuler(pivotAngles));
        driver.Step(2);
    }
    bool FacesCamera(const Slot& slot) {
        const glm::vec3 p = slot.Owner().WorldPosition();
        const glm::vec3 eye = engine::Camera::Main()->Owner().WorldPosition();
        return glm::dot(glm::normalize(p), glm::normalize(eye - p)) > 0.3f;
    }
    Gameplay::District::IClickable* Pick(glm::vec2 p) { return engine->FindComponent<ClickRaycaster>()->Pick(p); }

    std::vector<std::string> requested;
    Slot::LoadCallback lastConfirm;
};

TEST_F(PickingTest, ATapPicksTheSlotUnderItOnATurnedGlobe) {
    struct View {
        float globeYaw;
        glm::vec3 pivot;
    };
    // Europe from the north, India and Egypt, America: each with the globe turned as well.
    for (const View& view : {View{35, {40, 25, 0}}, View{-60, {20, -115, 0}}, View{120, {30, -166, 0}}}) {
        TurnTo(view.globeYaw, view.pivot);
        int seen = 0;
        for (const auto& ref : TheDistrict().Slots) {
            const Slot& slot = *ref.Get();
            if (!FacesCamera(slot)) continue;
            ++seen;
            EXPECT_EQ(Pick(ScreenPointOf(slot)), static_cast<const Gameplay::District::IClickable*>(&slot))
                << slot.buildingName << " from yaw " << view.globeYaw;
        }
        EXPECT_GT(seen, 0) << "no slot in view from yaw " << view.globeYaw;
    }
}

TEST_F(PickingTest, ATapThroughTheSurfaceReachesTheSlotAndItsConfirmationLoadsTheBuilding) {
    TurnTo(20, {35, 5, 0});
    Slot& tower = SlotOf("LeaningTower");
    ASSERT_TRUE(FacesCamera(tower));
    Tap(ScreenPointOf(tower));
    ASSERT_EQ(requested, std::vector<std::string>{"LeaningTower@1"});
    ASSERT_TRUE(lastConfirm);
    const int slotId = tower.slotId;
    lastConfirm(slotId, tower.buildingName);
    EXPECT_NE(engine->FindScene("Loading"), nullptr);  // on its way into the building
    EXPECT_EQ(UI::Loading::BuildingName, "LeaningTower");
    EXPECT_EQ(UI::Loading::SlotID, 1);
}

TEST_F(PickingTest, WithoutASelectionPanelATapConfirmsAtOnce) {
    Slot::OnSelectionRequested().Clear();
    TurnTo(0, {30, -28, 0});
    Tap(ScreenPointOf(SlotOf("GreatPyramid")));
    EXPECT_EQ(UI::Loading::BuildingName, "GreatPyramid");
    EXPECT_EQ(UI::Loading::SlotID, 2);
}

TEST_F(PickingTest, NothingBetweenSlotsOffTheGlobeOrBehindIt) {
    TurnTo(0, {30, -45, 0});  // Egypt to India in view
    engine::Camera& camera = *engine::Camera::Main();
    engine::SceneObject& globe = *engine->FindObject("Globe");
    // On the globe halfway between the pyramid and the Taj Mahal (Arabia), in the open sea, in the sky.
    const glm::vec3 between = glm::normalize(content::earth::DirectionOf(28.6f, 54.6f));
    const glm::vec3 sea = content::earth::DirectionOf(-10, 65);
    for (glm::vec3 local : {between, sea}) {
        const glm::vec2 p(camera.WorldToScreenPoint(globe.TransformPoint(local * 1.001f)));
        EXPECT_EQ(Pick(p), nullptr);
        Tap(p);
    }
    Tap({10, 10});
    EXPECT_EQ(Pick({10, 10}), nullptr);
    // Looking at China the Statue of Liberty is on the far side: the globe covers its place on the screen.
    TurnTo(0, {20, -120, 0});
    Slot& liberty = SlotOf("StatueOfLiberty");
    ASSERT_FALSE(FacesCamera(liberty));
    EXPECT_NE(Pick(ScreenPointOf(liberty)), static_cast<Gameplay::District::IClickable*>(&liberty));
    Tap(ScreenPointOf(liberty));
    EXPECT_TRUE(requested.empty()) << requested.front();
    EXPECT_FALSE(TheDistrict().IsLoading());
}

// Taps a finger's width off a slot still find it; crowded slots make the camera zoom in between them
// instead of guessing.
class FingerPickingTest : public PickingTest {
protected:
    Gameplay::District::SlotPicker& Picker() { return *engine->FindComponent<Gameplay::District::SlotPicker>(); }
    float FieldOfView() { return engine::Camera::Main()->FieldOfView(); }
};

TEST_F(FingerPickingTest, ATapBesideALoneSlotPicksItWithinAFingersWidth) {
    TurnTo(0, {30, -45, 0});  // Egypt to India in view
    Slot& taj = SlotOf("TajMahal");
    ASSERT_TRUE(FacesCamera(taj));
    const float finger = Picker().FingerPixels();
    const glm::vec2 at = ScreenPointOf(taj);
    struct Case {
        glm::vec2 offset;
        bool picks;
    };
    // Off the slot's own tap target below, beside and above it, then beyond a finger's width.
    for (const Case& c : {Case{{0, -0.6f * finger}, true}, Case{{0.8f * finger, 0}, true}, Case{{0, 0.9f * finger}, true},
                          Case{{0, -1.3f * finger}, false}, Case{{1.2f * finger, 0.3f * finger}, false}}) {
        requested.clear();
        EXPECT_EQ(Pick(at + c.offset) != nullptr, false) << "the click ray alone would miss at " << c.offset.x << "," << c.offset.y;
        Tap(at + c.offset);
        EXPECT_EQ(requested, c.picks ? std::vector<std::string>{"TajMahal@4"} : std::vector<std::string>{})
            << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(FingerPickingTest, BetweenTwoCrowdedSlotsATapZoomsInAndTheNextTapPicks) {
    TurnTo(0, {38, -4, 0});  // western Europe
    Slot& paris = SlotOf("EiffelTower");
    Slot& london = SlotOf("BigBen");
    ASSERT_TRUE(FacesCamera(paris) && FacesCamera(london));
    const float before = FieldOfView();
    const glm::vec2 between = (ScreenPointOf(paris) + ScreenPointOf(london)) * 0.5f;
    ASSERT_LT(glm::length(ScreenPointOf(paris) - ScreenPointOf(london)), Picker().FingerPixels()) << "not crowded at rest";
    EXPECT_EQ(Picker().Tap(between), Gameplay::District::SlotPicker::Outcome::ZoomedIn);
    EXPECT_TRUE(requested.empty());
    driver.RunSeconds(1.2);
    EXPECT_LT(FieldOfView(), before * 0.6f);
    // Closer, the two stand apart: a tap on London is London's.
    const float apart = glm::length(ScreenPointOf(paris) - ScreenPointOf(london));
    EXPECT_GT(apart, Picker().FingerPixels() * Picker().ambiguity * 1.2f);
    Tap(ScreenPointOf(london));
    EXPECT_EQ(requested, std::vector<std::string>{"BigBen@3"});
}

TEST_F(FingerPickingTest, AtTheClosestZoomTheNearerOfTwoCrowdedSlotsWins) {
    TurnTo(0, {38, -4, 0});
    Slot& paris = SlotOf("EiffelTower");
    Slot& london = SlotOf("BigBen");
    // So far out that the two nearly touch, with no zoom left to tell them apart.
    Picker().zoom->zoomBorder.x = FieldOfView();
    const glm::vec2 p = ScreenPointOf(paris), l = ScreenPointOf(london);
    EXPECT_EQ(Picker().Tap(p + (l - p) * 0.4f), Gameplay::District::SlotPicker::Outcome::Picked);
    EXPECT_EQ(requested, std::vector<std::string>{"EiffelTower@0"});
}

}  // namespace
}  // namespace EarthTesting
