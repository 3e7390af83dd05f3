#include "content/scenes.h"

#include "content/earth/earth_builder.h"
#include "content/landmarks/landmark_builder.h"
#include "content/menu/menu_builder.h"
#include "content/modals/window_templates.h"
#include "content/selection/selection_content.h"

#include "data/buildings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "startup/initializer.h"
#include "startup/loading.h"
#include "engine/render/camera.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_renderer.h"
#include "gameplay/block_particles_manager.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/obscure_controller.h"
#include "gameplay/gameplay_controller.h"
#include "gameplay/scene_environment_controller.h"
#include "framework/ui_kit.h"
#include "framework/localize_text.h"
#include "ui/back_key.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/gameplay_view.h"
#include "engine/ui/canvas_group.h"
#include "ui/gameplay_screen_layout.h"
#include "ui/modals/new_building_bonus_queue.h"
#include "ui/gameplay_view_surface.h"
#include "ui/money/money_soft_adder.h"
#include "ui/save_problem_banner.h"
#include "ui/widgets/fps_debug.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/screenshot_helper.h"
#include "ui/widgets/progress_bar.h"
#include "ui/new_buildings/new_buildings.h"
#include "ui/resize_controllers/rect_resizer.h"
#include "ui/ui_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

// The loading screen's canvas draws above everything else.
constexpr int loadingOrder = 1000;
// The gameplay UI (the menu) takes taps before the money bar's tap surface under it.
constexpr int gameplayUiOrder = 20;

SceneObject* MakeCanvas(SceneObject* object, int order) {
    Common::UiKit::MakeRootCanvas(*object, order);
    return object;
}

// A child filling its parent.
SceneObject* MakeFull(const std::string& name, SceneObject* parent) {
    SceneObject* object = engine::Current().CreateObject(name, parent);
    RectTransform::Of(*object).Stretch();
    return object;
}

// A child spanning its parent's width between two heights (fractions of the parent, from the bottom).
SceneObject* MakeBand(const std::string& name, SceneObject* parent, float xMin, float xMax, float y, float height) {
    SceneObject* object = engine::Current().CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetAnchors({xMin, y}, {xMax, y});
    rect.SetSizeDelta({0, height});
    return object;
}

engine::ui::Text* AddText(SceneObject* object, float size, Color color) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    text->color = color;
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return text;
}

void BuildLoading(engine::Scene& scene) {
    SceneObject* root = MakeCanvas(scene.CreateObject("Loading"), loadingOrder);
    root->AddComponent<engine::ui::Image>()->color = Color::Rgb(24, 30, 52);

    AddText(MakeBand("Title", root, 0, 1, 0.62f, 80), 56, Color::Rgb(255, 222, 140))->SetText("Landmarks");

    SceneObject* bar = MakeBand("ProgressBar", root, 0.15f, 0.85f, 0.38f, 20);
    auto* track = bar->AddComponent<engine::ui::Image>();
    track->color = Color::Rgb(12, 14, 22);
    track->SetCornerRadius(10);
    SceneObject* fill = MakeFull("Fill", bar);
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = Color::Rgb(255, 196, 64);
    fillImage->SetCornerRadius(10);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = &RectTransform::Of(*fill);
    slider->SetInteractable(false);
    slider->colors.disabled = slider->colors.normal;  // a progress bar, not a control: no greyed look
    slider->SetValue(0.0001f);
    slider->SetValue(0);
    // "45%" under the bar.
    bar->AddComponent<Common::UI::ProgressBar>()->SetInfo(
        AddText(MakeBand("Percent", root, 0.15f, 0.85f, 0.35f, 36), 26, Color::Rgb(200, 206, 226)));

    root->AddComponent<UI::Loading>()->progressBar = slider;
    // The loading scene lives for the whole run: the back key is heard on every screen.
    engine::SceneObject* keys = scene.CreateObject("BackKey");
    keys->AddComponent<UI::BackKey>();
    keys->AddComponent<UI::KeyboardShortcuts>();
    // Buildings taken before the gameplay screen is up wait here for their start bonus.
    root->AddComponent<UI::Modals::NewBuildingBonusQueue>();
    // The message that progress cannot be saved outlives every scene, like the loading screen.
    UI::SaveProblemBanner::Ensure();
    // The frame-rate view, off until F3.
    Common::UI::FpsDebug* frameRate = Common::UI::FpsDebug::Ensure();
    // A developer's picture of the game without that view (F12), on a debug-only object.
    if (!engine::Current().FindObject("/Screenshots")) {
        SceneObject* shots = engine::Current().CreateObject("Screenshots");
        engine::Current().MarkPersistent(shots);
        shots->AddComponent<Default::DestroyInRelease>();
        auto* helper = shots->AddComponent<Default::ScreenShotDiller>();
        helper->listenToKey = true;
        if (SceneObject* view = frameRate->Owner().FindChild("View")) helper->OffOnScreenshot.emplace_back(view);
    }
}

// A title line near the top of the screen, its text looked up by key in the player's language.
void AddTitle(SceneObject* parent, const std::string& key, Color color) {
    SceneObject* title = MakeBand("Title", parent, 0, 1, 0.92f, 60);
    auto* label = AddText(title, 40, color);
    auto* text = title->AddComponent<Movrelle::LocalizeText>();
    text->Text = label;
    text->Id = key;
}

void BuildEarth(engine::Scene& scene) {
    SceneObject* globe = MakeCanvas(scene.CreateObject("Earth"), 0);
    // The globe, its slots and cameras; its touch surface lies under everything else on this canvas.
    earth::EarthBuilder::Build(scene, *globe);
    AddTitle(globe, "Earth", Color::Rgb(255, 222, 140));
    // A tapped slot offers its building here.
    selection::AddSelectBuilding(scene);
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
    gameplayCamera->SetSizeRange({0.15f, 1.0f});

    auto* environment = scene.CreateObject("SceneEnvironment")->AddComponent<Gameplay::SceneEnvironmentController>();
    environment->skyboxMaterial = std::make_shared<engine::Material>(*e.GetAssets().LoadMaterial("Materials/Sky"));
    scene.CreateObject("ObscureController")->AddComponent<Gameplay::ObscureController>();
    engine::SceneObject* ui = scene.CreateObject("UI");
    ui->AddComponent<UI::UIController>();
    // Behind the menu: turns touches into camera moves and taps.
    auto* view = e.CreateObject("GameplayView", ui)->AddComponent<UI::GameplayView>();
    view->camera = gameplayCamera;
    MakeCanvas(ui, gameplayUiOrder);
    content::menu::BuildMenu(*ui);
    AddBlockParticles(scene);
    scene.CreateObject("GameplayController")->AddComponent<Gameplay::GameplayController>();
    // One surface behind the windows: taps pay the tap increment, drags and the wheel move the camera.
    engine::SceneObject* tapArea = BuildMoneyHud(scene);
    tapArea->AddComponent<UI::GameplayViewSurface>()->view = view;
    // Only what the view calls a tap pays: not a drag, not a finger held still.
    if (auto* adder = tapArea->GetComponent<UI::MoneySoftAdder>()) view->OnTap().Add(adder, [adder](glm::vec2 p) { adder->Add(p); });
    SceneObject* hud = tapArea->Parent();
    // The camera draws where the view is: the screen above the menu panel while it spans the width, all
    // of it beside a panel that leaves some free; it frames the building where the panel is not.
    SceneObject* viewArea = MakeFull("ViewArea", hud);
    viewArea->SetSiblingIndex(0);
    view->area = &RectTransform::Of(*viewArea);
    SceneObject* framingArea = MakeFull("FramingArea", hud);
    framingArea->SetSiblingIndex(1);
    view->framingArea = &RectTransform::Of(*framingArea);
    // The building is framed below the money counters and the progress bar.
    if (SceneObject* progress = hud->FindChild("BuildingProgress")) view->topBar = &RectTransform::Of(*progress);
    // The marker over the building: the way back to the globe once it is finished.
    selection::BuildNewBuildings(scene, gameplayCamera, view);
    // The boost buttons belong to the gameplay UI ("/UI/Boosts/<boost>"), under the menu panel.
    SceneObject* boosts = e.CreateObject("Boosts", ui);
    boosts->SetSiblingIndex(ui->FindChild("Menu")->SiblingIndex());
    for (const char* boost : {"IncomeRate", "TimeMachine", "Roulette", "MoneyHard"})
        if (SceneObject* button = hud->FindChild(boost)) button->SetParent(boosts);

    auto* layout = ui->AddComponent<UI::GameplayScreenLayout>();
    layout->panel = ui->FindChild("Menu")->GetComponent<UI::ResizeControllers::RectResizer>();
    for (const char* backdrop : {"Shadow", "Background"})
        if (SceneObject* o = ui->FindChild("Menu")->FindChild(backdrop)) layout->panelBackdrops.emplace_back(&RectTransform::Of(*o));
    auto rectOf = [hud](const char* name) -> RectTransform* {
        SceneObject* o = hud->FindChild(name);
        return o ? &RectTransform::Of(*o) : nullptr;
    };
    layout->softMoney = rectOf("Soft");
    layout->hardMoney = rectOf("Hard");
    layout->incomePerSecond = rectOf("IncomePerSecond");
    layout->offlineWarning = rectOf("OfflineWarning");
    layout->progress = rectOf("BuildingProgress");
    layout->boosts = &RectTransform::Of(*boosts);
    layout->boostsGroup = boosts->AddComponent<engine::ui::CanvasGroup>();
    layout->viewArea = &RectTransform::Of(*viewArea);
    layout->framingArea = &RectTransform::Of(*framingArea);
    if (SceneObject* markerArea = e.FindObject("/NewBuildings/Area")) {
        layout->markerArea = &RectTransform::Of(*markerArea);
        if (SceneObject* marker = markerArea->FindChild("Marker")) layout->marker = marker->GetComponent<UI::NewBuildings>();
    }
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
                landmarks::LandmarkBuilder::Build(scene, *info, landmarks::LandmarkBuilder::LoadPieces(name, clean));
            });
        }
    }
}

}  // namespace content
