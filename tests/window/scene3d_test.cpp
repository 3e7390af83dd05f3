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
#include "engine/render/texture.h"
#include "tests/window/png_image.h"
#include "tests/window/temp_folder.h"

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

class Scene3dTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        ASSERT_EQ(window.DrawableSize(), glm::ivec2(Width, Height));
        ASSERT_TRUE(scene.Init(4, &error)) << error;
        ASSERT_TRUE(ui.Init("", &error)) << error;
        engine.GetRenderWorld().SetScreenSize(window.DrawableSize());
        engine.GetCanvas().SetSize(window.DrawableSize());
        Build();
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
        wall->SetMesh(engine.GetAssets().LoadMesh("Meshes/Box"));
        wall->SetSharedMaterial(engine.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        for (int column = 0; column < 100; ++column)
            for (int row = 0; row < 100; ++row) {
                const glm::vec3 cell(-5.47f + column * 0.06f, 1.03f + row * 0.06f, 0);
                const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), cell), glm::vec3(0.055f));
                wall->Instances().push_back({m, BrickColours[column * 6 / 100]});
            }
        wall->InstancesChanged();

        slice = Piece("Slice", "Meshes/Box", "Materials/SolidOpaque", {3, 4, 0}, {2, 4, 2});
        auto sliceMaterial = std::make_shared<engine::Material>(engine::Shader::Slice());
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

    PngImage RenderToPng() {
        std::string error;
        const std::string path = (folder.Path() / "scene.png").string();
        bool saved = false;
        engine.SetRenderCallback([&] {
            engine.GetCanvas().Rect({{20, 560}, {320, 50}, Panel, 12});
            const bool drew = scene.Render(engine.GetRenderWorld(), window.DrawableSize());
            ui.Render(engine.GetCanvas(), window.DrawableSize(), !drew);
            saved = engine::gl::SaveScreenshot(path, &error);
        });
        engine.Step(1 / 60.0);
        engine.SetRenderCallback(nullptr);
        EXPECT_TRUE(saved) << error;
        // LANDMARKS_SCENE_PNG=file keeps a copy to look at.
        if (const char* keep = std::getenv("LANDMARKS_SCENE_PNG"))
            std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
        return PngImage::Load(path);
    }

    // PNG pixel of a world point (PNG rows run top down).
    glm::ivec3 PixelAt(const PngImage& image, glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), Height - 1 - static_cast<int>(s.y));
    }

    testing_support::TempFolder folder;
    engine::gl::Window window;
    engine::Engine engine;
    engine::gl::SceneRenderer scene;
    engine::gl::CanvasRenderer ui;
    SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    SceneObject *slice = nullptr, *hidden = nullptr, *nearRed = nullptr, *farRed = nullptr;
};

TEST_F(Scene3dTest, EveryPartOfTheTestSceneShowsWhereItBelongs) {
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
    EXPECT_LE(stats.drawCalls, 5u) << "sky, bricks and boxes, slice, hidden piece";
}

TEST_F(Scene3dTest, AScreenCopyTargetHoldsWhatTheScreenShows) {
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

}  // namespace
