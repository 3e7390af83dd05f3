// The gameplay view fits the camera's viewport to its rectangle on screen, and the aimed point keeps its
// place on screen while it does.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/common/engine_fixture.h"
#include "ui/gameplay_view.h"

namespace ConstructionTesting {
namespace {

using engine::ui::RectTransform;

class GameplayViewportTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        SetScreen({540, 960});
        engine::SceneObject* rigObject = Make("Rig");
        rig = rigObject->AddComponent<Gameplay::GameplayCamera>();
        camera = Make("Eye", rigObject)->AddComponent<engine::Camera>();
        rig->camera = camera;
        engine::SceneObject* canvas = Make("Hud");
        canvas->AddComponent<engine::ui::Canvas>();
        area = &RectTransform::Of(*Make("Area", canvas));
        area->Stretch();
        view = Make("View")->AddComponent<UI::GameplayView>();
        view->camera = rig;
    }
    void SetScreen(glm::ivec2 size) {
        engine->GetScreen().SetSize(size);
    }
    static glm::vec2 Centre(const glm::vec4& r) { return glm::vec2(r.x, r.y) + glm::vec2(r.z, r.w) * 0.5f; }

    Gameplay::GameplayCamera* rig = nullptr;
    engine::Camera* camera = nullptr;
    RectTransform* area = nullptr;
    UI::GameplayView* view = nullptr;
};

TEST_F(GameplayViewportTest, TheViewportFollowsTheRectangleAndTheAimedPointStays) {
    view->area = area;
    area->SetOffsetMin({0, 288});  // a panel covers the lower 30 %
    driver.Step(2);
    const glm::vec4 viewport = camera->ViewportRect();
    EXPECT_NEAR(viewport.x, 0, 1e-5);
    EXPECT_NEAR(viewport.y, 0.3f, 1e-5);
    EXPECT_NEAR(viewport.z, 1, 1e-5);
    EXPECT_NEAR(viewport.w, 0.7f, 1e-5);
    // From the full screen's centre (0.5, 0.5) to (0.5, 0.65): the aim moves by the difference.
    EXPECT_NEAR(rig->ViewportCenter().x, 0.5f, 1e-5);
    EXPECT_NEAR(rig->ViewportCenter().y, 0.35f, 1e-5);

    // A change of the rectangle fits again; the centre keeps moving by the difference only.
    area->SetOffsetMin({0, 0});
    driver.Step(2);
    EXPECT_NEAR(camera->ViewportRect().y, 0, 1e-5);
    EXPECT_NEAR(camera->ViewportRect().w, 1, 1e-5);
    EXPECT_NEAR(rig->ViewportCenter().y, 0.5f, 1e-5);
}

TEST_F(GameplayViewportTest, ANewScreenSizeKeepsTheRectangleInViewportFractions) {
    view->area = area;
    area->SetOffsetMax({0, -96});  // a bar along the top
    driver.Step(2);
    EXPECT_NEAR(camera->ViewportRect().w, 0.9f, 1e-5);
    SetScreen({1080, 960});
    driver.Step(2);
    EXPECT_NEAR(camera->ViewportRect().w, 0.9f, 1e-5);
    EXPECT_NEAR(camera->ViewportRect().z, 1, 1e-5);
    EXPECT_NEAR(camera->PixelRect().z, 1080, 0.5);
}

TEST_F(GameplayViewportTest, TheFreePartEndsUnderTheTopBarOrTheRoomAndTakesTheAreaWhenTheyLeaveTooLittle) {
    view->area = area;
    view->framePadding = 10;
    RectTransform* bar = &RectTransform::Of(*Make("Bar", area->Owner().Parent()));
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 160});  // the money counters and the progress bar
    view->topBar = bar;
    area->SetOffsetMin({0, 262});  // a minimised panel
    driver.Step(2);
    engine::ui::Rect free = view->FreeScreenRect();
    EXPECT_NEAR(free.min.y, 272, 0.5f);
    EXPECT_NEAR(free.Max().y, 800 - 10, 0.5f);
    EXPECT_NEAR(free.min.x, 10, 0.5f);
    EXPECT_NEAR(free.Max().x, 530, 0.5f);
    view->SetFrameTopRoom(300);  // something floats over the building
    EXPECT_NEAR(view->FreeScreenRect().Max().y, 660 - 10, 0.5f);
    // In the camera's viewport, where the rig frames.
    const glm::vec4 rect = rig->FramingRect();
    EXPECT_NEAR(rect.y, 10.0f / 698, 1e-4f);
    EXPECT_NEAR(rect.w, (650.0f - 272) / 698, 1e-4f);

    // A panel up to just under the bar leaves a sliver: the building gets the whole area after all.
    view->SetFrameTopRoom(0);
    area->SetOffsetMin({0, 780});
    driver.Step(2);
    free = view->FreeScreenRect();
    EXPECT_NEAR(free.min.y, 790, 0.5f);
    EXPECT_NEAR(free.Max().y, 950, 0.5f);
}

TEST_F(GameplayViewportTest, WithoutARectangleOrACameraNothingChanges) {
    driver.Step(2);  // no area and no rectangle on the view's own object
    EXPECT_EQ(camera->ViewportRect(), glm::vec4(0, 0, 1, 1));
    rig->camera = nullptr;
    view->area = area;
    area->SetOffsetMin({0, 288});
    driver.Step(2);
    EXPECT_EQ(camera->ViewportRect(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(rig->ViewportCenter(), glm::vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace ConstructionTesting
