// The 3D renderer under a real window (Xvfb in CI, where OpenGL is Mesa's software renderer): a test
// scene of instanced bricks, a half-revealed slice, a see-through piece, fog, the sky and a UI panel,
// checked pixel by pixel in a screenshot.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen_blur.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/common/frame_capture.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::SceneObject;
using testing_support::PngImage;

constexpr int Width = 360, Height = 640;
const glm::vec4 SkyBottom{0.98f, 0.86f, 0.70f, 1}, SkyTop{0.30f, 0.50f, 0.90f, 1};
const glm::vec4 Fog{0.80f, 0.86f, 0.95f, 1};
const glm::vec4 BrickColours[6] = {{0.9f, 0.15f, 0.15f, 1}, {0.95f, 0.55f, 0.1f, 1}, {0.9f, 0.85f, 0.1f, 1},
                                   {0.15f, 0.75f, 0.2f, 1}, {0.15f, 0.3f, 0.9f, 1},  {0.6f, 0.2f, 0.8f, 1}};
const engine::Color Panel = engine::Color::Rgb(250, 250, 252);

glm::ivec3 Bytes(const glm::vec4& c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }
int Distance(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}
// Colour without its brightness, so lit and shaded faces of one colour compare alike.
glm::vec3 Chroma(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

using InstancePath = engine::gl::SceneRenderer::InstancePath;

class Scene3dTest : public ::testing::TestWithParam<InstancePath> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        ASSERT_EQ(window.DrawableSize(), glm::ivec2(Width, Height));
        ASSERT_TRUE(scene.Init(4, &error, GetParam())) << error;
        ASSERT_TRUE(ui.Init("", &error)) << error;
        engine.GetScreen().SetSize(window.DrawableSize());
        Build();
        BuildPanel();
    }

    // A rounded white panel over the scene, 320 x 50 pixels, 20 from the left and 560 from the top.
    void BuildPanel() {
        SceneObject* root = engine.CreateObject("UI");
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>()->scaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
        SceneObject* panel = engine.CreateObject("Panel", root);
        auto& rect = engine::ui::RectTransform::Of(*panel);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({320, 50});
        rect.SetAnchoredPosition({20, static_cast<float>(Height) - 560 - 50});
        auto* image = panel->AddComponent<engine::ui::Image>();
        image->color = Panel;
        image->SetCornerRadius(12);
    }

    SceneObject* Piece(const char* name, const char* mesh, const char* material, glm::vec3 position, glm::vec3 scale) {
        SceneObject* o = engine.CreateObject(name);
        o->SetLocalPosition(position);
        o->SetLocalScale(scale);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine.GetAssets().LoadMesh(mesh));
        r->SetSharedMaterial(engine.GetAssets().LoadMaterial(material));
        return o;
    }

    void Build() {
        engine::RenderEnvironment& env = engine.ActiveScene()->Environment();
        env.skyMaterial = engine.GetAssets().LoadMaterial("Materials/Sky");
        env.skyMaterial->SetColor("_Color1", SkyBottom);
        env.skyMaterial->SetColor("_Color2", SkyTop);
        env.fogColor = Fog;
        env.fogStart = 100;
        env.fogEnd = 150;

        cameraObject = engine.CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetFieldOfView(45);
        camera->SetFarClipPlane(150);
        cameraObject->SetLocalPosition({0, 4, -24});
        cameraObject->LookAt({0, 4, 0});
        engine.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->Owner().SetLocalEulerAngles({50, -30, 0});

        // 100 x 100 bricks, six colour bands of columns, all of one instanced renderer.
        auto* wall = engine.CreateObject("Wall")->AddComponent<engine::InstancedRenderer>();
        wall->SetMesh(engine.GetAssets().LoadMesh("Meshes/Brick"));
        wall->SetSharedMaterial(engine.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        for (int column = 0; column < 100; ++column)
            for (int row = 0; row < 100; ++row) {
                const glm::vec3 cell(-5.47f + column * 0.06f, 1.03f + row * 0.06f, 0);
                const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), cell), glm::vec3(0.055f));
                wall->Instances().push_back({m, BrickColours[column * 6 / 100]});
            }
        wall->InstancesChanged();

        slice = Piece("Slice", "Meshes/Box", "Materials/SolidOpaque", {3, 4, 0}, {2, 4, 2});
        sliceMaterial = std::make_shared<engine::Material>(engine::Shader::Slice());
        sliceMaterial->SetColor({0.95f, 0.55f, 0.2f, 1});
        sliceMaterial->SetVector("_CutDirection", {0, 1, 0, 0});
        sliceMaterial->SetFloat("_Cut", 0);  // the lower half of the piece is revealed
        slice->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(sliceMaterial);

        hidden = Piece("Hidden", "Meshes/Box", "Materials/Hidden", {3, 9, 0}, glm::vec3(1.5f));
        nearRed = Piece("NearRed", "Meshes/Box", "Materials/SolidOpaque", {3, -1, 0}, glm::vec3(1.5f));
        farRed = Piece("FarRed", "Meshes/Box", "Materials/SolidOpaque", {-2, -30, 118}, glm::vec3(12));
        auto red = std::make_shared<engine::MaterialPropertyBlock>();
        red->SetColor("_Color", {0.9f, 0.1f, 0.1f, 1});
        nearRed->GetComponent<engine::MeshRenderer>()->SetPropertyBlock(red);
        farRed->GetComponent<engine::MeshRenderer>()->SetPropertyBlock(red);
    }

    PngImage RenderToPng() { return RenderWith(scene); }
    // One frame drawn by `renderer`, then the UI, as a screenshot.
    PngImage RenderWith(engine::gl::SceneRenderer& renderer) {
        return testing_support::CaptureFrame(engine, folder.Path() / "scene.png", [&] {
            const bool drew = renderer.Render(engine.GetRenderWorld(), window.DrawableSize());
            ui.Render(engine.Ui().GetDrawList(), window.DrawableSize(), drew ? nullptr : &engine.Ui().clearColor);
        }, "LANDMARKS_SCENE_PNG");
    }

    // PNG pixel of a world point (PNG rows run top down).
    glm::ivec3 PixelAt(const PngImage& image, glm::vec3 world) const {
        return testing_support::PixelOfWorldPoint(image, *camera, world);
    }

    testing_support::TempDir folder;
    engine::gl::Window window;
    engine::Engine engine;
    engine::gl::SceneRenderer scene;
    engine::gl::CanvasRenderer ui;
    SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    SceneObject *slice = nullptr, *hidden = nullptr, *nearRed = nullptr, *farRed = nullptr;
    std::shared_ptr<engine::Material> sliceMaterial;
};

TEST_P(Scene3dTest, EveryPartOfTheTestSceneShowsWhereItBelongs) {
    const PngImage image = RenderToPng();
    ASSERT_EQ(image.width, Width);

    // The sky: its top colour in the top row, its bottom colour in the bottom row.
    EXPECT_LE(Distance(image.At(Width / 2, 0), Bytes(SkyTop)), 3) << "top row of the sky";
    EXPECT_LE(Distance(image.At(Width / 2, Height - 1), Bytes(SkyBottom)), 3) << "bottom row of the sky";

    // Each band of bricks shows its own colour (the nearest of the six, lit or shaded).
    for (int band = 0; band < 6; ++band) {
        const glm::vec3 got = Chroma(glm::vec3(PixelAt(image, {-5.5f + band + 0.5f, 4, -0.03f})));
        int nearest = 0;
        for (int k = 1; k < 6; ++k)
            if (glm::length(Chroma(BrickColours[k]) - got) < glm::length(Chroma(BrickColours[nearest]) - got)) nearest = k;
        EXPECT_EQ(nearest, band) << "brick band " << band;
    }

    // The slice: solid below the cut, the sky shows through above it.
    const glm::ivec3 below = PixelAt(image, {3, 3, -1}), above = PixelAt(image, {3, 5, -1});
    EXPECT_GT(below.r, below.b + 60) << "below the cut the piece is orange";
    const glm::ivec3 skyBeside = image.At(Width - 3, Height - 1 - static_cast<int>(camera->WorldToScreenPoint({3, 5, -1}).y));
    EXPECT_LE(Distance(above, skyBeside), 3) << "above the cut nothing is drawn";

    // The hidden piece is see-through: the sky behind it shows, faintly tinted.
    const glm::vec3 hiddenScreen = camera->WorldToScreenPoint({3, 9, -0.75f});
    const glm::ivec3 throughHidden = PixelAt(image, {3, 9, -0.75f});
    const glm::ivec3 skyRow = image.At(Width - 3, Height - 1 - static_cast<int>(hiddenScreen.y));
    EXPECT_GT(Distance(throughHidden, skyRow), 3);
    EXPECT_LT(Distance(throughHidden, skyRow), 70);

    // Fog: a red piece near the far plane has all but turned into the fog colour; a near one is red.
    const glm::ivec3 nearPixel = PixelAt(image, {3, -1, -0.75f}), farPixel = PixelAt(image, {-2, -30, 112});
    EXPECT_GT(nearPixel.r, nearPixel.g + 80);
    EXPECT_LE(Distance(farPixel, Bytes(Fog)), 45);
    EXPECT_GT(farPixel.r - farPixel.b, Bytes(Fog).r - Bytes(Fog).b) << "a little red remains";

    // The UI panel lies over the scene.
    EXPECT_LE(Distance(image.At(180, 585), {250, 250, 252}), 1);

    // The ten thousand bricks were one draw call.
    const engine::FrameStats& stats = engine.GetRenderWorld().Stats();
    EXPECT_EQ(stats.instances, 10004u);
    EXPECT_EQ(stats.drawCalls, 5u) << "sky, bricks, boxes, slice, hidden piece";
}

TEST_P(Scene3dTest, AScreenCopyTargetHoldsWhatTheScreenShows) {
    auto copy = std::make_shared<engine::Texture>(engine::Texture::RenderTarget(Width, Height));
    camera->SetScreenCopyTarget(copy);
    const PngImage image = RenderToPng();
    ASSERT_EQ(image.width, Width);
    const unsigned name = scene.TextureName(*copy);
    ASSERT_NE(name, 0u);
    std::vector<unsigned char> pixels(static_cast<size_t>(Width) * Height * 4);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Texture rows run bottom up, the PNG's top down. The UI is not in the copy: it is drawn after.
    for (const glm::ivec2 p : {glm::ivec2(180, 0), glm::ivec2(60, 320), glm::ivec2(280, 350), glm::ivec2(5, 639)}) {
        const size_t i = (static_cast<size_t>(Height - 1 - p.y) * Width + p.x) * 4;
        EXPECT_LE(Distance({pixels[i], pixels[i + 1], pixels[i + 2]}, image.At(p.x, p.y)), 1) << p.x << "," << p.y;
    }
    const size_t underPanel = (static_cast<size_t>(Height - 1 - 585) * Width + 180) * 4;
    EXPECT_GT(Distance({pixels[underPanel], pixels[underPanel + 1], pixels[underPanel + 2]}, {250, 250, 252}), 10);
}

TEST_P(Scene3dTest, AStillSceneIsShownAgainWithoutDrawingAndAChangeIsDrawn) {
    std::string error;
    engine::gl::SceneRenderer multisampled;  // software renderers draw without samples unless asked
    ASSERT_TRUE(multisampled.Init(4, &error, GetParam(), true)) << error;
    if (scene.IsSoftware()) {
        EXPECT_EQ(scene.Samples(), 0);
    }
    const engine::FrameStats& stats = engine.GetRenderWorld().Stats();
    for (engine::gl::SceneRenderer* renderer : {&scene, &multisampled}) {
        SCOPED_TRACE(renderer->Samples());
        const PngImage drawn = RenderWith(*renderer);
        EXPECT_FALSE(stats.sceneReused);
        EXPECT_EQ(stats.drawCalls, 5u);
        RenderWith(*renderer);
        const PngImage kept = RenderWith(*renderer);
        EXPECT_TRUE(stats.sceneReused);
        EXPECT_EQ(stats.drawCalls, 0u);
        EXPECT_TRUE(renderer->IsUnchanged(engine.GetRenderWorld(), window.DrawableSize()));
        ASSERT_EQ(kept.width, drawn.width);
        int worst = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) worst = std::max(worst, Distance(kept.At(x, y), drawn.At(x, y)));
        EXPECT_EQ(worst, 0) << "the kept picture is the drawn one";

        // A new cut is a material change that no instance shows: the slice's upper half appears.
        sliceMaterial->SetFloat("_Cut", 1);
        EXPECT_FALSE(renderer->IsUnchanged(engine.GetRenderWorld(), window.DrawableSize()));
        const PngImage changed = RenderWith(*renderer);
        EXPECT_FALSE(stats.sceneReused);
        EXPECT_EQ(stats.drawCalls, 5u);
        EXPECT_GT(Distance(PixelAt(changed, {3, 5, -1}), PixelAt(drawn, {3, 5, -1})), 30);
        sliceMaterial->SetFloat("_Cut", 0);
    }
}

// How much neighbouring pixels differ, summed over the picture: edges make it, a blur takes it away.
long EdgeEnergy(const PngImage& image) {
    long sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 1; x < image.width; ++x) sum += Distance(image.At(x, y), image.At(x - 1, y));
    return sum;
}

TEST_P(Scene3dTest, BehindAWindowABlurredShotOfTheSceneShowsAndStaysStill) {
    const PngImage sharp = RenderToPng();
    auto* blur = engine.CreateObject("Dim")->AddComponent<engine::ScreenBlur>();
    blur->fadeSeconds = 0;  // at once, for the test
    const PngImage blurred = RenderToPng();
    const engine::FrameStats& stats = engine.GetRenderWorld().Stats();
    EXPECT_LT(EdgeEnergy(blurred), EdgeEnergy(sharp) * 2 / 5);
    EXPECT_LE(Distance(blurred.At(Width / 2, 0), Bytes(SkyTop)), 6) << "a plain area keeps its colour";
    EXPECT_LE(Distance(blurred.At(180, 585), {250, 250, 252}), 1) << "the UI is drawn sharp on top";
    // Across the slice's cut the orange now fades into the sky.
    const glm::ivec3 cutAbove = PixelAt(blurred, {3, 4.2f, -1}), sharpAbove = PixelAt(sharp, {3, 4.2f, -1});
    EXPECT_GT(cutAbove.r - cutAbove.b, sharpAbove.r - sharpAbove.b + 15);

    // The shot is static: the camera moves, the picture does not, and the scene is not drawn.
    cameraObject->SetLocalPosition({2, 4, -24});
    EXPECT_TRUE(scene.IsUnchanged(engine.GetRenderWorld(), window.DrawableSize()));
    const PngImage still = RenderToPng();
    EXPECT_EQ(stats.drawCalls, 1u) << "only the shot";
    EXPECT_TRUE(stats.sceneReused);
    EXPECT_LE(Distance(still.At(60, 320), blurred.At(60, 320)), 0);

    // The window goes: the live scene is back.
    engine.Destroy(&blur->Owner());
    engine.Step(1 / 60.0);
    RenderToPng();
    EXPECT_EQ(stats.drawCalls, 5u);
    EXPECT_FALSE(stats.sceneReused);
}

INSTANTIATE_TEST_SUITE_P(InstancePaths, Scene3dTest, ::testing::Values(InstancePath::Attributes, InstancePath::Fetched),
                         [](const auto& info) { return info.param == InstancePath::Attributes ? "Attributes" : "Fetched"; });

}  // namespace
