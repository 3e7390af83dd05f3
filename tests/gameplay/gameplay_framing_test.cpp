// The gameplay camera keeps what is built in the part of the screen the menu panel and the top bar
// leave free: its model of the camera agrees with the engine's, its fit centres and fills, and in the
// running game the built part stands in the free part at every panel height, from the first step to
// the finished landmark after its show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/common/construction_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/camera_framing.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/built_on_screen.h"
#include "tests/common/saved_progress.h"
#include "tests/common/start_windows.h"
#include "ui/gameplay_view.h"
#include "ui/menu/menu.h"
#include "ui/new_buildings/building_show.h"
#include "ui/new_buildings/new_buildings.h"

namespace ConstructionTesting {
namespace {

namespace Framing = Gameplay::CameraFraming;
using engine::ui::Rect;
using engine::ui::RectTransform;

constexpr float pi = 3.1415927f;

// --- the camera model against the engine's camera

class CameraModelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine->GetScreen().SetSize({540, 960});
        engine::SceneObject* rigObject = Make("Rig");
        rig = rigObject->AddComponent<Gameplay::GameplayCamera>();
        engine::SceneObject* eye = Make("Eye", rigObject);
        eye->SetLocalRotation(glm::angleAxis(glm::radians(16.0f), glm::vec3(1, 0, 0)));
        cam = eye->AddComponent<engine::Camera>();
        cam->SetNearClipPlane(1);
        cam->SetViewportRect({0, 0.3f, 1, 0.7f});  // above a panel
        rig->camera = cam;
        auto* building = Make("Tower")->AddComponent<Gameplay::Building>();
        building->bounds = Gameplay::Box::FromMinMax({-10, 0, -10}, {10, 40, 10});
        rig->SetBuilding(building);
        rig->Init(nullptr);
    }
    Framing::Lens Lens() const {
        return {glm::radians(16.0f), rig->FocusDistance(), cam->Aspect(), rig->ViewportCenter()};
    }
    // What the engine's camera shows of the cylinder's rims, finely sampled.
    glm::vec4 Seen(float bottom, float top, float radius) const {
        const glm::vec3 axis = rig->Owner().WorldPosition();
        glm::vec4 seen(1e9f, 1e9f, -1e9f, -1e9f);
        for (float y : {bottom, top})
            for (int i = 0; i < 720; ++i) {
                const float a = 2 * pi * static_cast<float>(i) / 720;
                const glm::vec3 p = cam->WorldToViewportPoint({axis.x + radius * std::cos(a), y, axis.z + radius * std::sin(a)});
                seen = glm::vec4(glm::min(glm::vec2(seen), glm::vec2(p)), glm::max(glm::vec2(seen.z, seen.w), glm::vec2(p)));
            }
        return seen;
    }
    Gameplay::GameplayCamera* rig = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(CameraModelTest, CoverHoldsWhatTheEngineCameraShowsFromEverySide) {
    const Framing::Profile cylinder = Framing::Profile::Cylinder(2, 30, 9);
    struct Pose {
        float height, size;
        glm::vec2 centre;
    };
    for (const Pose& pose : {Pose{12, 15, {0.5f, 0.5f}}, Pose{25, 30, {0.5f, 0.35f}}, Pose{3, 8, {0.4f, 0.6f}}}) {
        rig->SetViewportCenter(pose.centre);
        rig->SetVerticalPosition(pose.height);
        rig->SetSize(pose.size);
        const glm::vec4 cover = Framing::Cover(cylinder, Lens(), rig->VerticalPosition(), rig->Size());
        for (float yaw : {0.0f, 37.0f, 90.0f, -150.0f}) {
            rig->SetRotation(yaw);
            driver.Step();  // the rig places its camera after all movement
            const glm::vec4 seen = Seen(2, 30, 9);
            SCOPED_TRACE("height " + std::to_string(pose.height) + ", yaw " + std::to_string(yaw));
            // Never smaller than what is seen, and no more than a few per cent larger.
            EXPECT_LE(cover.x, seen.x + 1e-4f);
            EXPECT_LE(cover.y, seen.y + 1e-4f);
            EXPECT_GE(cover.z, seen.z - 1e-4f);
            EXPECT_GE(cover.w, seen.w - 1e-4f);
            EXPECT_LT(cover.z - cover.x, (seen.z - seen.x) * 1.03f);
            EXPECT_LT(cover.w - cover.y, (seen.w - seen.y) * 1.03f);
        }
    }
}

TEST_F(CameraModelTest, RingsFollowTheOutlineAndHoldEveryPieceFromEverySide) {
    // A broad base under a thin mast, off the rig's axis a little.
    const glm::vec3 axis = rig->Owner().WorldPosition() * glm::vec3(1, 0, 1);
    const Gameplay::Box boxes[] = {Gameplay::Box::FromMinMax(axis + glm::vec3(-9, 0, -7), axis + glm::vec3(11, 2, 9)),
                                   Gameplay::Box::FromMinMax(axis + glm::vec3(0, 2, 0), axis + glm::vec3(2, 32, 2))};
    const Framing::Profile profile = Framing::Around(axis, boxes);
    EXPECT_FLOAT_EQ(profile.Bottom(), 0);
    EXPECT_FLOAT_EQ(profile.Top(), 32);
    EXPECT_LT(profile.rings[static_cast<size_t>(profile.count - 1)].radius, 3) << "the mast's top is framed as narrow as it is";
    rig->SetVerticalPosition(16);
    rig->SetSize(20);
    const glm::vec4 cover = Framing::Cover(profile, Lens(), rig->VerticalPosition(), rig->Size());
    glm::vec4 seen(1e9f, 1e9f, -1e9f, -1e9f);
    for (float yaw = -180; yaw < 180; yaw += 15) {
        rig->SetRotation(yaw);
        driver.Step();
        for (const Gameplay::Box& box : boxes)
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p = cam->WorldToViewportPoint({corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                                                               corner & 4 ? box.Max().z : box.Min().z});
                seen = glm::vec4(glm::min(glm::vec2(seen), glm::vec2(p)), glm::max(glm::vec2(seen.z, seen.w), glm::vec2(p)));
            }
    }
    EXPECT_LE(cover.x, seen.x + 1e-4f);
    EXPECT_LE(cover.y, seen.y + 1e-4f);
    EXPECT_GE(cover.z, seen.z - 1e-4f);
    EXPECT_GE(cover.w, seen.w - 1e-4f);
    // The cover reaches no higher above the mast than the mast is wide.
    EXPECT_LT(cover.w - seen.w, 0.03f * (seen.w - seen.y));
}

TEST(CameraFit, CentresTheCylinderAndFillsTheRectangleAcrossItsTighterSide) {
    struct Case {
        const char* what;
        Framing::Profile cylinder;
        float aspect;
        glm::vec4 rect;
        glm::vec2 limits;
    };
    const Case cases[] = {
        {"a tower on an upright screen", Framing::Profile::Cylinder(0, 42, 17), 0.77f, {0.02f, 0.02f, 0.96f, 0.6f}, {1, 1e9f}},
        {"a flat site on an upright screen", Framing::Profile::Cylinder(0, 5, 16), 0.77f, {0.02f, 0.02f, 0.96f, 0.6f}, {1, 1e9f}},
        {"a tower in a low strip", Framing::Profile::Cylinder(0, 42, 17), 2.08f, {0.02f, 0.05f, 0.96f, 0.45f}, {1, 1e9f}},
        {"a wide ring in a half-open view", Framing::Profile::Cylinder(0, 12, 30), 1.12f, {0.02f, 0.03f, 0.96f, 0.45f}, {1, 1e9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Framing::Lens lens{glm::radians(16.0f), 86, c.aspect, {c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2}};
        const Framing::Fit fit = Framing::Solve(c.cylinder, lens, c.rect, c.limits);
        const glm::vec4 cover = Framing::Cover(c.cylinder, lens, fit.height, fit.size);
        EXPECT_GE(cover.x, c.rect.x - 1e-3f);
        EXPECT_GE(cover.y, c.rect.y - 1e-3f);
        EXPECT_LE(cover.z, c.rect.x + c.rect.z + 1e-3f);
        EXPECT_LE(cover.w, c.rect.y + c.rect.w + 1e-3f);
        EXPECT_NEAR((cover.y + cover.w) / 2, c.rect.y + c.rect.w / 2, 1e-3f);
        const float fills = std::max((cover.z - cover.x) / c.rect.z, (cover.w - cover.y) / c.rect.w);
        EXPECT_NEAR(fills, 1, 0.01f);
    }
    // A zoom that may not come closer leaves a small piece smaller than the rectangle, still centred.
    const Framing::Lens lens{glm::radians(16.0f), 86, 0.77f, {0.5f, 0.3f}};
    const Framing::Profile brick = Framing::Profile::Cylinder(0, 0.6f, 1.5f);
    const Framing::Fit fit = Framing::Solve(brick, lens, {0.02f, 0.02f, 0.96f, 0.56f}, {6, 1e9f});
    EXPECT_FLOAT_EQ(fit.size, 6);
    const glm::vec4 cover = Framing::Cover(brick, lens, fit.height, fit.size);
    EXPECT_LT(cover.z - cover.x, 0.96f);
    EXPECT_NEAR((cover.y + cover.w) / 2, 0.3f, 1e-3f);
    // A sliver too thin for anything stops at the widest view, centred all the same.
    const Framing::Lens strip{glm::radians(16.0f), 86, 2.08f, {0.5f, 0.5f}};
    const Framing::Profile tower = Framing::Profile::Cylinder(0, 42, 17);
    const Framing::Fit widest = Framing::Solve(tower, strip, {0.02f, 0.48f, 0.96f, 0.04f}, {1, 1e9f});
    EXPECT_FLOAT_EQ(widest.size, Framing::WidestSize(86, 2.08f));
    const glm::vec4 over = Framing::Cover(tower, strip, widest.height, widest.size);
    EXPECT_NEAR((over.y + over.w) / 2, 0.5f, 1e-3f);
}

// --- the running game

class FramingFixture : public ConstructionTest {
protected:
    void SetUp() override {
        ConstructionTest::SetUp();
        engine->GetScreen().SetSize({540, 960});
    }
    // Starts as the app does, in a new game or in a saved one that has taken `landmark` and nothing else.
    void StartGame(const std::string& landmark = "") {
        if (!landmark.empty()) {
            ASSERT_TRUE(testing_support::WriteSavedProgress(*engine, {{landmark, 1}}));
        }
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] {
            return Gameplay::GameplayController::IsInstanced() &&
                   Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance());
        }, 1200));
        testing_support::PutAwayStartWindows(*engine, driver);
        building = Gameplay::GameplayController::Instance()->CurrentBuilding();
        rig = Gameplay::GameplayCamera::Instance();
        marker = engine->FindComponent<UI::NewBuildings>();
        ASSERT_TRUE(building && rig && marker);
        panel = engine->FindComponent<UI::Menu::Menu>()->ResizeController();
        ASSERT_NE(panel, nullptr);
        if (!landmark.empty()) {
            ASSERT_EQ(building->Owner().Name(), landmark);
        }
    }
    // Buys up to `steps` steps in all, as purchases are placed.
    void BuildTo(int steps) {
        building->AddSteps(steps - building->Step(), true, true);
        ASSERT_EQ(building->Step(), steps);
    }
    // The screen between the panel's top and the top bar, and under the marker while it shows, beside the
    // boost buttons where they stand over the view.
    Rect FreePart() const {
        const float panelTop = RectTransform::Of(*engine->FindObject("/UI/Menu")).ScreenRect().Max().y;
        float top = RectTransform::Of(*engine->FindObject("/MoneyHud/BuildingProgress")).ScreenRect().min.y;
        if (!marker->group || marker->group->alpha > 0.01f) {
            engine::SceneObject* face = marker->IsAvailable() ? marker->availableUI.Get() : marker->unavailableUI.Get();
            top = std::min({top, marker->marker->ScreenRect().min.y, RectTransform::Of(*face).ScreenRect().min.y});
        }
        // Beside a block of boost buttons two wide the building is framed in the part of the width left free.
        const Rect framing = RectTransform::Of(*engine->FindObject("/MoneyHud/FramingArea")).ScreenRect();
        return Rect::FromMinMax({framing.min.x, panelTop}, {framing.Max().x, top});
    }
    // The built part lies in the free part and fills a fair share of it.
    void ExpectFramed(const std::string& when) {
        SCOPED_TRACE(when);
        const Rect free = FreePart();
        const Rect built = testing_support::BuiltOnScreen(*building, *rig->Camera());
        ASSERT_GT(built.size.x, 0) << "nothing built in view";
        EXPECT_GE(built.min.x, free.min.x - 1);
        EXPECT_GE(built.min.y, free.min.y - 1) << "under the panel";
        EXPECT_LE(built.Max().x, free.Max().x + 1);
        EXPECT_LE(built.Max().y, free.Max().y + 1) << "under the top bar or the marker";
        const float share = std::max(built.size.x / free.size.x, built.size.y / free.size.y);
        EXPECT_GT(share, 0.45f) << "the built part is " << built.size.x << " x " << built.size.y << " in " << free.size.x
                                << " x " << free.size.y;
    }

    Gameplay::Building* building = nullptr;
    Gameplay::GameplayCamera* rig = nullptr;
    UI::NewBuildings* marker = nullptr;
    UI::ResizeControllers::RectResizer* panel = nullptr;
};

class GameplayFramingTest : public FramingFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameplayFramingTest, TheBuiltPartStandsInTheFreeScreenFromTheFirstStepToTheFinishedLandmark) {
    StartGame();
    const int preset = GetParam();
    const int all = building->StepsCount();
    panel->SetPresetIndex(preset);
    for (const auto& [what, steps] : {std::pair<const char*, int>{"the first step", 1}, {"6 %", all * 6 / 100},
                                      {"half", all / 2}, {"99 %", all * 99 / 100}}) {
        BuildTo(steps);
        driver.RunSeconds(2.5);
        ASSERT_EQ(panel->ActivePresetIndex(), preset);
        ExpectFramed(what);
    }

    BuildTo(all);
    driver.RunSeconds(1.2);
    UI::BuildingShow* show = marker->show.Get();
    ASSERT_TRUE(show->IsPlaying());
    EXPECT_EQ(panel->ActivePresetIndex(), 0) << "the panel makes way for the finale";
    ExpectFramed("finished, during the show");

    ASSERT_TRUE(driver.RunUntil([&] { return !show->IsPlaying(); }, 400));
    driver.RunSeconds(2.5);
    EXPECT_TRUE(rig->IsFraming());
    ExpectFramed("after the show");
    EXPECT_TRUE(marker->IsAvailable());
    EXPECT_GT(marker->group->alpha, 0.99f) << "the way back to the globe shows over the landmark";
}

INSTANTIATE_TEST_SUITE_P(PanelPresets, GameplayFramingTest, ::testing::Values(0, 1, 2));

class LandmarkFramingTest : public FramingFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LandmarkFramingTest, TheFinishedLandmarkStandsWholeInViewAfterItsShowAndOnAnOpenPanel) {
    StartGame(GetParam());
    BuildTo(building->StepsCount());
    driver.RunSeconds(0.5);
    ASSERT_TRUE(driver.RunUntil([&] { return !marker->show->IsPlaying(); }, 400));
    driver.RunSeconds(2.5);
    ExpectFramed("after the show");
    panel->SetPresetIndex(2);
    driver.RunSeconds(2.5);
    ExpectFramed("on the open panel");
}

INSTANTIATE_TEST_SUITE_P(Landmarks, LandmarkFramingTest,
                         ::testing::Values("EiffelTower", "LeaningTower", "GreatPyramid", "BigBen", "TajMahal", "StatueOfLiberty",
                                           "Colosseum"));

class PlayerCameraTest : public FramingFixture {};

TEST_F(PlayerCameraTest, MovingTheCameraUpOrDownIsThePlayersViewUntilTheNextPurchase) {
    StartGame();
    BuildTo(building->StepsCount() / 3);
    driver.RunSeconds(2.5);
    UI::GameplayView* view = engine->FindComponent<UI::GameplayView>();
    // A turn keeps the framing.
    view->OnPointerDown(0, {150, 500});
    view->OnDrag(0, {400, 504});
    driver.RunSeconds(0.3);
    view->OnPointerUp(0, {400, 504});
    EXPECT_TRUE(rig->IsFraming());
    driver.RunSeconds(2.5);
    ExpectFramed("after a turn");

    // Up the screen: the camera goes down to the foot and stays there.
    const float framed = rig->VerticalPosition();
    view->OnPointerDown(0, {270, 400});
    view->OnDrag(0, {270, 640});
    driver.RunSeconds(0.3);
    view->OnPointerUp(0, {270, 640});
    driver.RunSeconds(2.5);
    EXPECT_FALSE(rig->IsFraming());
    EXPECT_LT(rig->VerticalPosition(), framed - 1);

    // The next purchase frames again.
    BuildTo(building->Step() + 1);
    EXPECT_TRUE(rig->IsFraming());
    driver.RunSeconds(2.5);
    ExpectFramed("after the next purchase");

    // So does the wheel's zoom end it, and a new panel height bring it back.
    view->OnScroll({0, 2});
    EXPECT_FALSE(rig->IsFraming());
    panel->SetPresetIndex(1);
    driver.RunSeconds(2.5);
    EXPECT_TRUE(rig->IsFraming());
    ExpectFramed("on a half-open panel");
}

}  // namespace
}  // namespace ConstructionTesting
