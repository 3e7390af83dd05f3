// The globe shows where to go next: the next landmark's slot pulses under its name plate, and a small
// count says how many landmarks are built.

#include <gtest/gtest.h>

#include "content/earth/globe_mesh.h"
#include "content/earth/slot_layout.h"
#include "gameplay/earth/slot_picker.h"
#include "engine/math/euler.h"
#include "engine/render/mesh_renderer.h"
#include "framework/localizator.h"
#include "gameplay/earth/earth_rotator.h"
#include "gameplay/earth/next_slot_guide.h"
#include "tests/gameplay/earth/earth_fixture.h"
#include "ui/new_buildings/built_count_label.h"

namespace EarthTesting {
namespace {

using Gameplay::District::NextSlotGuide;

class GuideTest : public EarthTest {
protected:
    NextSlotGuide& Guide() { return *engine->FindComponent<NextSlotGuide>(); }
    static int SlotIdOf(const std::string& name) {
        const auto all = Data::Buildings::Instance()->All();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].Name() == name) return static_cast<int>(i);
        return -1;
    }
    std::string NextName() {
        const Slot* slot = Guide().Current();
        return slot ? slot->buildingName : std::string("none");
    }
    void Hold(glm::vec3 pivotAngles) {
        engine->FindComponent<Gameplay::District::EarthRotator>()->rotateSpeed = 0;
        Orbit().rotateSpeed = 0;
        Pivot().SetLocalRotation(engine::math::QuatFromEuler(pivotAngles));
        driver.Step(2);
    }
};

struct NextCase {
    std::vector<std::pair<std::string, int>> owned;  // building and steps short of its end
    const char* next;
};

class NextSlotTest : public GuideTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextSlotTest, IsTheUnfinishedOwnedOneElseTheFirstNotTaken) {
    for (const auto& [name, missing] : GetParam().owned) BuildUpTo(name, SlotIdOf(name), missing);
    LoadGlobe();
    EXPECT_EQ(NextName(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Globe, NextSlotTest,
                         testing::Values(NextCase{{}, "EiffelTower"},                        // a new game
                                         NextCase{{{"EiffelTower", 0}}, "LeaningTower"},     // back from the first
                                         NextCase{{{"EiffelTower", 0}, {"LeaningTower", 0}, {"BigBen", 3}}, "BigBen"},  // taken out of turn
                                         NextCase{{{"EiffelTower", 0}, {"BigBen", 0}}, "LeaningTower"}));  // one skipped

TEST_F(GuideTest, WithEveryLandmarkFinishedNothingPulses) {
    for (const auto& info : Data::Buildings::Instance()->All()) BuildUpTo(info.Name(), SlotIdOf(info.Name()), 0);
    LoadGlobe();
    driver.RunSeconds(1);
    EXPECT_EQ(Guide().Current(), nullptr);
    EXPECT_FALSE(Guide().LabelShown());
    EXPECT_FALSE(Guide().pulse->ActiveSelf());
}

TEST_F(GuideTest, TheRingSpreadsAndFadesAndThePlateFollowsTheSlotWhileItFacesTheCamera) {
    BuildUpTo("EiffelTower", 0, 0);
    LoadGlobe();
    ASSERT_EQ(NextName(), "LeaningTower");
    Hold({35, 5, 0});  // Italy in front
    engine::SceneObject& ring = *Guide().pulse.Get();
    EXPECT_EQ(ring.Parent(), &SlotOf("LeaningTower").Owner());
    // Over one beat the ring grows and fades, then starts again.
    std::vector<float> sizes, alphas;
    for (int i = 0; i < 12; ++i) {
        driver.RunSeconds(Guide().pulseSeconds / 12);
        sizes.push_back(ring.LocalScale().x);
        alphas.push_back(Guide().pulseColor->Properties().GetVector(engine::PropertyId("_Color")).a);
    }
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()), *std::min_element(sizes.begin(), sizes.end()) * 2);
    const size_t widest = static_cast<size_t>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    EXPECT_LT(alphas[widest], *std::max_element(alphas.begin(), alphas.end()) * 0.2f);

    // The plate's pin points at the slot from above.
    ASSERT_TRUE(Guide().LabelShown());
    const engine::ui::Rect plate = Guide().label->ScreenRect();
    const glm::vec2 slot = ScreenPointOf(SlotOf("LeaningTower"));
    EXPECT_GT(plate.min.y, slot.y);
    EXPECT_LT(plate.min.y, slot.y + 60);
    EXPECT_TRUE(plate.min.x <= slot.x && slot.x <= plate.Max().x);

    // A tap on the plate offers the landmark, as one on its slot does.
    std::vector<std::string> offered;
    Slot::OnSelectionRequested().Add([&](const std::string& name, int, const Slot::LoadCallback&) { offered.push_back(name); });
    engine->GetInput().Tap(plate.Center());
    driver.Step(2);
    EXPECT_EQ(offered, std::vector<std::string>{"LeaningTower"});

    // Round the back of the globe the plate goes.
    Hold({20, 180, 0});
    EXPECT_FALSE(Guide().LabelShown());
    Hold({35, 5, 0});
    EXPECT_TRUE(Guide().LabelShown());
}

// A slot high on the globe, under the title and the count: its plate stays clear of them, and after a
// moment the camera turns to it, as to a slot out of view.
TEST_F(GuideTest, ASlotUnderTheTitleKeepsItsPlateClearOfItAndIsTurnedTo) {
    for (const char* name : {"EiffelTower", "LeaningTower", "GreatPyramid"}) BuildUpTo(name, SlotIdOf(name), 0);
    LoadGlobe();
    ASSERT_EQ(NextName(), "BigBen");
    Hold({-35, 0, 0});  // as far down as the camera goes: London high on the globe
    const float freeTop = Guide().label->ScreenRect().Max().y;
    // A band at the top deep enough to reach London's plate from this view, and shallow enough to leave
    // room over the middle of the screen.
    const float bandBottom = freeTop - 60;
    ASSERT_GT(bandBottom, screen.y * 0.6f) << "London is not high enough on the globe in this view";
    Guide().topClear = {1 - bandBottom / screen.y, 0};
    driver.Step(1);
    glm::vec2 at;
    ASSERT_TRUE(Gameplay::District::SlotPicker::OnScreen(SlotOf("BigBen"), at));
    ASSERT_TRUE(Guide().LabelShown());
    EXPECT_NEAR(Guide().label->ScreenRect().Max().y, bandBottom, 1.0f);

    // The camera turns to London as to a slot out of view; the plate keeps under the band all the way.
    driver.RunSeconds(Guide().turnDelay + 0.2);
    EXPECT_TRUE(Orbit().IsGliding());
    for (int frame = 0; frame < 90; ++frame) {
        driver.Step(1);
        if (Guide().LabelShown()) {
            ASSERT_LE(Guide().label->ScreenRect().Max().y, bandBottom + 1.0f) << "frame " << frame;
        }
    }
}

class TurnToNextTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        for (const char* name : {"EiffelTower", "LeaningTower", "GreatPyramid", "BigBen", "TajMahal", "StatueOfLiberty"})
            BuildUpTo(name, SlotIdOf(name), 0);
        LoadGlobe();
        ASSERT_EQ(NextName(), "Colosseum");
        Hold({20, -120, 0});  // China in view: Rome is round the side
    }
};

TEST_F(TurnToNextTest, BackFromALandmarkTheCameraTurnsToTheNextSlot) {
    driver.RunSeconds(Guide().turnDelay + 0.2);
    EXPECT_TRUE(Orbit().IsGliding());
    driver.RunSeconds(1.5);
    glm::vec2 at;
    EXPECT_TRUE(Gameplay::District::SlotPicker::OnScreen(SlotOf("Colosseum"), at));
}

TEST_F(TurnToNextTest, APlayerWhoTouchedTheGlobeKeepsTheView) {
    Drag({270, 300}, {60, 0}, 6);
    driver.RunSeconds(Guide().turnDelay + 0.2);
    EXPECT_FALSE(Orbit().IsGliding());
}

TEST_F(GuideTest, TheCountSaysHowManyLandmarksAreBuiltInThePlayersLanguage) {
    BuildUpTo("EiffelTower", 0, 0);
    BuildUpTo("LeaningTower", 1, 0);
    BuildUpTo("GreatPyramid", 2, 1);
    EXPECT_EQ(UI::BuiltCountLabel::BuiltCount(), 2);
    EXPECT_EQ(UI::BuiltCountLabel::CatalogueCount(), 12);
    engine::SceneObject* object = Make("Count");
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* label = object->AddComponent<UI::BuiltCountLabel>();
    driver.Step(1);
    EXPECT_EQ(text->GetText(), "2 of 12 built");
    Movrelle::Localizator::LocalizatorSetRussian();
    EXPECT_EQ(text->GetText(), "Построено 2 из 12");
    Movrelle::Localizator::LocalizatorSetEnglish();
    (void)label;
}

// Places closer than the least distance part; the others stay where they are.
TEST(SlotLayout, CrowdedPlacesPartAndTheRestStay) {
    const glm::vec3 paris = content::earth::DirectionOf(48.86f, 2.29f), london = content::earth::DirectionOf(51.5f, -0.12f);
    const glm::vec3 pisa = content::earth::DirectionOf(43.72f, 10.4f), rome = content::earth::DirectionOf(41.89f, 12.49f);
    const glm::vec3 giza = content::earth::DirectionOf(29.98f, 31.13f), sydney = content::earth::DirectionOf(-33.86f, 151.2f);
    std::vector<glm::vec3> places{paris, london, pisa, rome, giza, sydney, sydney};
    content::earth::SpreadApart(places, 7);
    auto degrees = [](glm::vec3 a, glm::vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))); };
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(glm::length(places[i]), 1.0f, 1e-5f);
        for (size_t j = i + 1; j < places.size(); ++j) EXPECT_GE(degrees(places[i], places[j]), 6.99f) << i << "," << j;
    }
    EXPECT_LT(degrees(places[0], paris), 3.5f);
    EXPECT_LT(degrees(places[3], rome), 3.5f);
    EXPECT_LT(degrees(places[4], giza), 1e-3f);   // far from the others: not moved
    EXPECT_NEAR(degrees(places[5], sydney), 3.5f, 0.01f);  // one place twice: half the distance each
    EXPECT_NEAR(degrees(places[6], sydney), 3.5f, 0.01f);
}

}  // namespace
}  // namespace EarthTesting
