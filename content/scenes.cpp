#include "content/scenes.h"

#include "content/landmarks/landmark_builder.h"

#include "data/buildings.h"
#include "engine/ui_widgets.h"
#include "framework/initializer.h"
#include "framework/loading.h"
#include "engine/render/camera.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_renderer.h"
#include "gameplay/block_particles_manager.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/obscure_controller.h"
#include "gameplay/gameplay_controller.h"
#include "gameplay/scene_environment_controller.h"
#include "services/localize_text.h"
#include "ui/gameplay_view.h"
#include "ui/ui_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::ui::Placement;

// Loading screen layers draw above everything else.
constexpr int loadingLayer = 1000;

void BuildLoading(engine::Scene& scene) {
    engine::SceneObject* root = scene.CreateObject("Loading");
    auto* background = root->AddComponent<engine::ui::Panel>();
    background->color = Color::Rgb(24, 30, 52);
    background->layer = loadingLayer;

    engine::SceneObject* title = engine::Current().CreateObject("Title", root);
    auto* label = title->AddComponent<engine::ui::Label>();
    label->text = "Landmarks";
    label->pixelHeight = 56;
    label->color = Color::Rgb(255, 222, 140);
    label->placement = Placement{{0, 0.38f}, {1, 0.38f}, {0, -40}, {0, 40}};
    label->layer = loadingLayer + 1;

    engine::SceneObject* bar = engine::Current().CreateObject("ProgressBar", root);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->placement = Placement{{0.15f, 0.62f}, {0.85f, 0.62f}, {0, -10}, {0, 10}};
    slider->layer = loadingLayer + 1;

    root->AddComponent<UI::Loading>()->progressBar = slider;
}

// A title line near the top of the screen, its text looked up by key in the player's language.
void AddTitle(engine::SceneObject* parent, const std::string& key, Color color) {
    engine::SceneObject* title = engine::Current().CreateObject("Title", parent);
    auto* label = title->AddComponent<engine::ui::Label>();
    label->pixelHeight = 40;
    label->color = color;
    label->placement = Placement{{0, 0.08f}, {1, 0.08f}, {0, -30}, {0, 30}};
    label->layer = 1;
    auto* text = title->AddComponent<Movrelle::LocalizeText>();
    text->Text = label;
    text->Id = key;
}

void BuildEarth(engine::Scene& scene) {
    engine::SceneObject* globe = scene.CreateObject("Earth");
    auto* sky = globe->AddComponent<engine::ui::Panel>();
    sky->color = Color::Rgb(16, 38, 78);
    AddTitle(globe, "Earth", Color::Rgb(255, 222, 140));
    scene.CreateObject("Initializer")->AddComponent<Gameplay::Initializer>();
}

// Chips of stone that burst where bricks land while the player holds a buy button.
void AddBlockParticles(engine::Scene& scene) {
    engine::Engine& e = engine::Current();
    engine::SceneObject* root = scene.CreateObject("BlockParticlesManager");
    auto* manager = root->AddComponent<Gameplay::BlockParticlesManager>();
    engine::SceneObject* chips = e.CreateObject("Chips", root, false);
    auto* emitter = chips->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->playOnEnable = false;
    emitter->duration = 0.6f;
    emitter->startLifetime = 0.55f;
    emitter->startSpeed = 3.5f;
    emitter->startSize = glm::vec3(0.22f);
    emitter->gravityModifier = 0.9f;
    emitter->rateOverTime = 0;
    emitter->maxParticles = 14;
    emitter->bursts = {{0, 12, 1, 0.01f}};
    emitter->simulationSpace = engine::SimulationSpace::World;
    auto* drawn = chips->AddComponent<engine::ParticleRenderer>();
    drawn->SetMesh(e.GetAssets().LoadMesh("Meshes/Box"));
    drawn->SetSharedMaterial(e.GetAssets().LoadMaterial("Materials/SolidOpaque"));
    auto tint = std::make_shared<engine::MaterialPropertyBlock>();
    tint->SetColor("_Color", {0.93f, 0.88f, 0.78f, 1});
    drawn->SetPropertyBlock(tint);
    manager->particlesPool.emplace_back("Chips", emitter, root);
}

void BuildGameplay(engine::Scene& scene) {
    engine::Engine& e = engine::Current();
    // The rig turns about the building's axis; the camera hangs on it looking slightly down.
    engine::SceneObject* rig = scene.CreateObject("CameraRig");
    auto* gameplayCamera = rig->AddComponent<Gameplay::GameplayCamera>();
    engine::SceneObject* eye = e.CreateObject("Camera", rig);
    eye->SetLocalRotation(glm::angleAxis(glm::radians(16.0f), glm::vec3(1, 0, 0)));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetNearClipPlane(1.0f);
    camera->SetClear(engine::ClearMode::Sky);
    gameplayCamera->camera = camera;
    gameplayCamera->stationaryRotationSpeed = 5;
    gameplayCamera->movementSpeedUpDampTime = 2;
    gameplayCamera->movementSpeedDownDampTime = 1;
    gameplayCamera->SetSizeRange({0.25f, 1.0f});

    auto* environment = scene.CreateObject("SceneEnvironment")->AddComponent<Gameplay::SceneEnvironmentController>();
    environment->skyboxMaterial = std::make_shared<engine::Material>(*e.GetAssets().LoadMaterial("Materials/Sky"));
    scene.CreateObject("ObscureController")->AddComponent<Gameplay::ObscureController>();
    engine::SceneObject* ui = scene.CreateObject("UI");
    ui->AddComponent<UI::UIController>();
    // Behind the menu: turns touches into camera moves and taps.
    auto* view = e.CreateObject("GameplayView", ui)->AddComponent<UI::GameplayView>();
    view->camera = gameplayCamera;
    AddBlockParticles(scene);
    scene.CreateObject("GameplayController")->AddComponent<Gameplay::GameplayController>();
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Loading", BuildLoading);
    engine.RegisterScene("Earth", BuildEarth);
    engine.RegisterScene("Gameplay", BuildGameplay);
    // One scene per landmark, named after it; its root object carries the building's name too.
    if (const Data::Buildings* catalogue = Data::Buildings::Instance()) {
        for (const auto& building : catalogue->All()) {
            std::string name = building.Name();
            engine.RegisterScene(name, [name](engine::Scene& scene) {
                const Data::Buildings::BuildingInfo* info = (*Data::Buildings::Instance())[name];
                if (!info) return;
                bool clean = true;
                Gameplay::Building* building = landmarks::LandmarkBuilder::Build(
                    scene, *info, landmarks::LandmarkBuilder::LoadPieces(name, clean));
                AddTitle(&building->Owner(), name, Color::Rgb(40, 48, 72));
            });
        }
    }
}

}  // namespace content
