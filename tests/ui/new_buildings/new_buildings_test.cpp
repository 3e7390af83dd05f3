// The marker over the building: where it floats, how it switches to "available" when the last step is
// placed, and the four-second show that goes with it.

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/ui/rect_transform.h"
#include "tests/common/built_on_screen.h"
#include "tests/ui/new_buildings/selection_support.h"
#include "ui/gameplay_view.h"
#include "ui/new_buildings/building_button.h"
#include "ui/new_buildings/building_show.h"
#include "ui/new_buildings/new_buildings.h"

namespace selection_tests {
namespace {

TEST(MarkerHeight, SinksWithTheSquareRootOfTheProgress) {
    struct Case {
        float progress, below;  // building heights below the top of the camera range
    };
    const Case cases[] = {{0, 0}, {0.25f, 0.4f}, {1, 0.8f}, {-1, 0}, {2, 0.8f}};
    for (const Case& c : cases)
        EXPECT_NEAR(UI::NewBuildings::MarkerHeight(30, 20, c.progress), 30 - c.below * 20, 1e-4f) << c.progress;
}

TEST(BuildingShowHeight, StartsBelowTheTopAndRisesAboveItLate) {
    EXPECT_FLOAT_EQ(UI::BuildingShow::HeightFactor(0), 1.5f);
    EXPECT_NEAR(UI::BuildingShow::HeightFactor(0.5f), 1.5f - 4.5f * std::pow(0.5f, 7.0f), 1e-5f);
    EXPECT_FLOAT_EQ(UI::BuildingShow::HeightFactor(1), -3);
}

class Marker : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        StartInGameplay();
        marker = engine->FindComponent<UI::NewBuildings>();
        ASSERT_NE(marker, nullptr);
        show = marker->show.Get();
        ASSERT_NE(show, nullptr);
        input = engine->FindComponent<UI::GameplayView>();
        ASSERT_NE(input, nullptr);
        driver.Step(2);
    }
    // Steps one frame and counts the switches to "available".
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            if (marker->IsAvailable() && !wasAvailable) ++switchesOn;
            wasAvailable = marker->IsAvailable();
        }
    }
    bool FireworksGoing() const {
        std::vector<engine::ParticleEmitter*> emitters;
        show->fireworks->GetComponentsInChildren(emitters, true);
        for (auto* e : emitters)
            if (e->IsPlaying()) return true;
        return false;
    }
    int FireworkParticles() const {
        std::vector<engine::ParticleEmitter*> emitters;
        show->fireworks->GetComponentsInChildren(emitters, true);
        int n = 0;
        for (auto* e : emitters) n += e->ParticleCount();
        return n;
    }

    UI::NewBuildings* marker = nullptr;
    UI::BuildingShow* show = nullptr;
    UI::GameplayView* input = nullptr;
    bool wasAvailable = false;
    int switchesOn = 0;
};

TEST_F(Marker, StartsNotAvailableWithTheCameraInputOn) {
    EXPECT_EQ(marker->TopBuilding(), CurrentBuilding());
    EXPECT_FALSE(marker->IsAvailable());
    EXPECT_FALSE(marker->availableUI->ActiveSelf());
    EXPECT_TRUE(marker->unavailableUI->ActiveSelf());
    EXPECT_TRUE(input->Enabled());
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_FALSE(FireworksGoing());
    EXPECT_EQ(marker->buildingName->GetText(), "Eiffel Tower");
}

TEST_F(Marker, SwitchesToAvailableOnceWhenTheLastStepIsPlacedAndShowsForFourSeconds) {
    ASSERT_GT(StepsLeft(), 1);
    Build(StepsLeft() - 1);
    Step(5);
    EXPECT_FALSE(marker->IsAvailable());
    Build(1);
    ASSERT_TRUE(CurrentBuilding()->IsComplete());
    Step();
    EXPECT_TRUE(marker->IsAvailable()) << "on the frame after the last step";
    EXPECT_TRUE(marker->availableUI->ActiveSelf());
    EXPECT_FALSE(marker->unavailableUI->ActiveSelf());
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_FALSE(input->Enabled()) << "the player does not steer during the show";
    EXPECT_TRUE(FireworksGoing());

    // The camera spins up and zooms out to its widest.
    Gameplay::GameplayCamera* rig = marker->camera.Get();
    Step(60);
    EXPECT_GT(std::abs(rig->RotationSpeed()), 200);
    EXPECT_NEAR(rig->Size(), rig->SizeRange().y, rig->SizeRange().y * 0.02f);
    EXPECT_GT(FireworkParticles(), 0);

    // Four seconds in all at 60 frames a second, then the player has the camera back.
    Step(170);
    EXPECT_TRUE(show->IsPlaying());
    Step(15);
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_TRUE(input->Enabled());
    EXPECT_TRUE(marker->IsAvailable());
    Step(120);
    EXPECT_EQ(switchesOn, 1);
    EXPECT_FALSE(show->IsPlaying()) << "the show played once";
}

TEST_F(Marker, AChangeOfTheOwnedBuildingsRestartsTheShowOnTheNextFrame) {
    Build(StepsLeft());
    Step(90);
    ASSERT_TRUE(show->IsPlaying());
    const float before = show->Progress();
    ASSERT_GT(before, 0.3f);
    auto* tile = Make("Tile")->AddComponent<UI::BuildingButton>();
    tile->Init("BigBen", 3);
    tile->OnClick();
    EXPECT_FALSE(marker->IsAvailable()) << "stopped at once";
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_TRUE(input->Enabled());
    EXPECT_EQ(FireworkParticles(), 0);
    Step();
    EXPECT_TRUE(marker->IsAvailable());
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_LT(show->Progress(), 0.05f) << "from the beginning";
}

TEST_F(Marker, HangsOnScreenFromThePointOverTheBuildingAlsoWhileTheCameraFlies) {
    Build(StepsLeft() / 4);
    Step(30);
    auto expectOverThePoint = [&](const char* when) {
        const Gameplay::GameplayCamera* rig = marker->camera.Get();
        glm::vec3 point = rig->Owner().WorldPosition();
        point.y = UI::NewBuildings::MarkerHeight(rig->VerticalRange().y, rig->TopBuildingBounds().Size().y,
                                                 CurrentBuilding()->CompleteProgress());
        const glm::vec3 expected = rig->Camera()->WorldToScreenPoint(point);
        const engine::ui::Rect onScreen = marker->marker->ScreenRect();
        // The marker's bottom edge, in its middle, is over the point of this frame's camera, kept clear
        // of the bars at the top and bottom of the screen (the canvas is the screen here, 540 × 960) ...
        const float highest = 960 - marker->topMargin;
        // (Beside the boost buttons where its face would cover them: then it stands just clear of them.)
        engine::SceneObject* shown = marker->IsAvailable() ? marker->availableUI.Get() : marker->unavailableUI.Get();
        const engine::ui::Rect faceNow = shown->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const auto& keepOut = marker->KeepOut();
        // (Within its clearance of them counts; the canvas is the screen, so units are pixels.)
        const float halfFace = std::max(faceNow.size.x, onScreen.size.x) * 0.5f + marker->clearance;
        const float low = std::min(faceNow.min.y, onScreen.min.y), high = std::max(faceNow.Max().y, onScreen.Max().y);
        const bool wouldCover = keepOut && expected.x + halfFace > keepOut->min.x && expected.x - halfFace < keepOut->Max().x &&
                                high > keepOut->min.y && low < keepOut->Max().y;
        if (wouldCover) {
            EXPECT_TRUE(faceNow.Max().x <= keepOut->min.x + 0.5f || faceNow.min.x >= keepOut->Max().x - 0.5f) << when;
            EXPECT_LT(std::abs(onScreen.Center().x - expected.x), 2 * halfFace) << when;
        } else {
            EXPECT_NEAR(onScreen.Center().x, expected.x, 0.5f) << when;
        }
        EXPECT_GE(onScreen.min.y, std::clamp(expected.y, marker->bottomMargin, highest) - 0.5f) << when;
        EXPECT_LE(onScreen.min.y, highest + 0.5f) << when;
        // ... and, unless the bars hold it down, its face stays above the top of what is built.
        engine::SceneObject* face = marker->IsAvailable() ? marker->availableUI.Get() : marker->unavailableUI.Get();
        const engine::ui::Rect faceOnScreen = face->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::ui::Rect built = testing_support::BuiltOnScreen(*CurrentBuilding(), *rig->Camera());
        if (onScreen.min.y < highest - 0.5f) {
            EXPECT_GE(faceOnScreen.min.y, built.Max().y) << when;
        }
    };
    expectOverThePoint("while building");
    Build(StepsLeft());
    for (int frame = 0; frame < 200; frame += 20) {
        Step(20);
        expectOverThePoint("during the show");
    }
}

}  // namespace
}  // namespace selection_tests
