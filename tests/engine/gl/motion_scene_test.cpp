// Moving things under a real window (Xvfb in CI): a burst of block particles and a clip stopped half
// way, checked in a screenshot where the camera says they are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animation_player.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/common/frame_capture.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::SceneObject;
using testing_support::PngImage;

constexpr int Width = 360, Height = 640;
const glm::vec4 SkyBottom{0.98f, 0.86f, 0.70f, 1}, SkyTop{0.30f, 0.50f, 0.90f, 1};
const engine::Color Sparks{0.95f, 0.75f, 0.2f, 1};  // warm yellow bricks
const glm::vec4 Mover{0.2f, 0.8f, 0.35f, 1};         // green block moved by the clip

glm::vec3 Chroma(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }
float ChromaDistance(glm::ivec3 pixel, glm::vec4 colour) {
    return glm::length(Chroma(glm::vec3(pixel)) - Chroma(glm::vec3(colour)));
}

class MotionSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
        ASSERT_TRUE(scene.Init(4, &error)) << error;
        engine.GetScreen().SetSize(window.DrawableSize());

        engine::RenderEnvironment& env = engine.ActiveScene()->Environment();
        env.skyMaterial = engine.GetAssets().LoadMaterial("Materials/Sky");
        env.skyMaterial->SetColor("_Color1", SkyBottom);
        env.skyMaterial->SetColor("_Color2", SkyTop);
        env.fogStart = 100;
        env.fogEnd = 150;
        SceneObject* cameraObject = engine.CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetFieldOfView(45);
        cameraObject->SetLocalPosition({0, 2, -14});
        cameraObject->LookAt({0, 2, 0});
        engine.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->Owner().SetLocalEulerAngles({50, -30, 0});
    }

    // A burst of small bricks around `at`, as where bricks land.
    engine::ParticleEmitter* Burst(glm::vec3 at) {
        SceneObject* o = engine.CreateObject("BlockParticles");
        o->SetLocalPosition(at);
        auto* e = o->AddComponent<engine::ParticleEmitter>();
        e->SetSeed(11);
        e->playOnEnable = false;
        e->looping = false;
        e->duration = 1;
        e->rateOverTime = 0;
        e->bursts = {{0.0f, 24}};
        e->startLifetime = 3;
        e->startSpeed = 1.2f;
        e->startSize = glm::vec3(0.22f);
        e->startColor = Sparks;
        e->shape.kind = engine::EmissionShape::Kind::Sphere;
        e->shape.radius = 0.3f;
        e->maxParticles = 24;
        auto* r = o->AddComponent<engine::ParticleRenderer>();
        r->SetMesh(engine.GetAssets().LoadMesh("Meshes/Box"));
        r->SetSharedMaterial(engine.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        return e;
    }

    // A block under a parent: the clip slides it from x = -3 to x = 3 over 2 s, on its child path.
    SceneObject* SlidingBlock(glm::vec3 origin) {
        SceneObject* root = engine.CreateObject("Piece");
        root->SetLocalPosition(origin);
        SceneObject* block = engine.CreateObject("Block", root);
        auto* r = block->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine.GetAssets().LoadMesh("Meshes/Box"));
        r->SetSharedMaterial(engine.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        auto colour = std::make_shared<engine::MaterialPropertyBlock>();
        colour->SetColor("_Color", Mover);
        r->SetPropertyBlock(colour);
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Slide";
        clip->length = 2;
        clip->wrap = engine::ClipWrap::ClampForever;
        clip->Add("Block", engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0, -3, 2, 3));
        root->AddComponent<engine::AnimationPlayer>()->AddClip(clip);
        return block;
    }

    PngImage RenderToPng() {
        return testing_support::CaptureFrame(engine, folder.Path() / "motion.png",
                                             [&] { scene.Render(engine.GetRenderWorld(), window.DrawableSize()); },
                                             "LANDMARKS_MOTION_PNG");
    }

    glm::ivec3 PixelAt(const PngImage& image, glm::vec3 world) const {
        return testing_support::PixelOfWorldPoint(image, *camera, world);
    }

    testing_support::TempDir folder;
    engine::gl::Window window;
    engine::Engine engine;
    engine::gl::SceneRenderer scene;
    engine::Camera* camera = nullptr;
};

TEST_F(MotionSceneTest, BurstOfBlockParticlesAndAHalfPlayedClipShowWhereExpected) {
    const glm::vec3 burstAt(0, 5, 0);
    engine::ParticleEmitter* burst = Burst(burstAt);
    SceneObject* block = SlidingBlock({0, -0.5f, 0});
    burst->Play();
    for (int i = 0; i < 59; ++i) engine.Step(1 / 60.0);  // with the frame below: one second
    const PngImage image = RenderToPng();
    ASSERT_EQ(image.width, Width);

    // Half way through its clip the block stands in the middle; where it started and where it will end
    // only the sky shows.
    EXPECT_NEAR(block->WorldPosition().x, 0.0f, 0.1f);  // the clip starts on the first frame, unadvanced
    EXPECT_LT(ChromaDistance(PixelAt(image, {0, -0.5f, -0.5f}), Mover), 0.05f) << "the block half way";
    for (float x : {-3.0f, 3.0f}) {
        const glm::ivec3 pixel = PixelAt(image, {x, -0.5f, 0});
        EXPECT_GT(ChromaDistance(pixel, Mover), 0.1f) << "no block at x = " << x;
    }

    // The burst emitted its 24 bricks once; every one is drawn in the bricks' colour where it flew.
    ASSERT_EQ(burst->ParticleCount(), 24);
    std::vector<engine::Particle> particles(24);
    burst->GetParticles(particles);
    int seen = 0;
    for (const engine::Particle& p : particles) {
        const glm::vec3 world = burstAt + p.position;
        EXPECT_GT(glm::distance(world, burstAt), 0.9f) << "flown out for a second";
        const glm::vec3 towardCamera = glm::normalize(glm::vec3(0, 2, -14) - world) * 0.05f;
        if (ChromaDistance(PixelAt(image, world + towardCamera), glm::vec4(Sparks.r, Sparks.g, Sparks.b, 1)) < 0.06f) ++seen;
    }
    EXPECT_GE(seen, 20) << "nearly every brick shows (a few may hide behind others)";
    // Away from the burst and the block: sky.
    const glm::ivec3 empty = PixelAt(image, {-2.8f, 7.3f, 0});
    EXPECT_GT(ChromaDistance(empty, glm::vec4(Sparks.r, Sparks.g, Sparks.b, 1)), 0.1f);
}

}  // namespace
