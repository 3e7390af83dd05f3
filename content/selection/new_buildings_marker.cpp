// The gameplay scene's marker over the building, its fireworks and its camera show.
//
// The marker is a name plate with a pin under it while the landmark grows; once it is finished the pin
// gives way to a gold button back to the globe, with stars around it. The fireworks are six shells
// around the building's top that burst in turn; they are simulated in the fireworks object's space,
// and the show scales that object with the building, so they fit every landmark.

#include <glm/gtc/quaternion.hpp>

#include "content/modals/window_kit.h"
#include "content/selection/building_picture.h"
#include "content/selection/selection_content.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "gameplay/gameplay_camera.h"
#include "framework/localize_text.h"
#include "ui/gameplay_view.h"
#include "ui/new_buildings/building_show.h"
#include "ui/new_buildings/new_buildings.h"
#include "ui/resize_controllers/rect_resizer.h"
#include "ui/widgets/boost_icons.h"

namespace content::selection {

void RegisterSelectBuildingWindow(engine::Engine& engine);

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using namespace windows;

// Above the money bar (10), so the way back takes its tap first; below every window.
constexpr int markerOrder = 11;
// The building height the fireworks are laid out for; the show scales them to the real one.
constexpr float fireworksReferenceHeight = 10;

struct Shell {
    glm::vec3 at;
    glm::vec3 color;
    float firstBurst;
};

void AddShell(SceneObject* root, const Shell& shell, int index) {
    engine::Engine& e = engine::Current();
    SceneObject* object = e.CreateObject("Shell" + std::to_string(index), root);
    object->SetLocalPosition(shell.at);
    auto* emitter = object->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->playOnEnable = false;
    emitter->duration = 5.5f;
    emitter->rateOverTime = 0;
    emitter->maxParticles = 160;
    emitter->bursts = {{shell.firstBurst, 70, 1, 0.01f}, {shell.firstBurst + 2.6f, 70, 1, 0.01f}};
    emitter->shape.kind = engine::EmissionShape::Kind::Sphere;
    emitter->shape.radius = 0.15f;
    emitter->shape.radiusThickness = 0;
    emitter->startSpeed = engine::ParticleValue::Between(2.2f, 2.8f);
    emitter->startLifetime = engine::ParticleValue::Between(1.3f, 1.7f);
    emitter->startSize = glm::vec3(0.22f);
    emitter->gravityModifier = 0.05f;
    emitter->simulationSpace = engine::SimulationSpace::Local;
    engine::Gradient colors;
    colors.SetKeys({{glm::vec3(1.0f, 0.97f, 0.86f), 0}, {shell.color, 0.45f}, {shell.color * 0.85f, 1}}, {{1, 0}, {1, 1}});
    emitter->startColorRange = colors;
    // Full size for most of the flight, then the sparks burn out.
    emitter->sizeOverLifetime = engine::AnimationCurve({{0, 1, 0, 0}, {0.6f, 0.9f, -0.5f, -0.5f}, {1, 0, -2.5f, -2.5f}});
    emitter->SetSeed(static_cast<uint32_t>(1234 + index * 97));
    auto* drawn = object->AddComponent<engine::ParticleRenderer>();
    drawn->SetMesh(e.GetAssets().LoadMesh("Meshes/Sphere"));
    drawn->SetSharedMaterial(e.GetAssets().LoadMaterial("Materials/Unlit"));
}

SceneObject* BuildFireworks(engine::Scene& scene) {
    SceneObject* root = scene.CreateObject("Fireworks");
    // Around and above the building's top (the fireworks object stands there), in tenths of its height.
    const Shell shells[] = {
        {{-2.6f, 0.6f, 0.5f}, {1.0f, 0.78f, 0.2f}, 0.1f},  {{2.4f, 1.8f, -0.8f}, {1.0f, 0.36f, 0.52f}, 0.55f},
        {{0.3f, 2.6f, 1.6f}, {0.3f, 0.86f, 1.0f}, 1.0f},   {{-1.6f, -1.4f, -2.2f}, {0.55f, 1.0f, 0.42f}, 1.45f},
        {{1.8f, -0.8f, 2.4f}, {0.78f, 0.52f, 1.0f}, 1.9f}, {{-0.6f, 1.2f, -0.4f}, {1.0f, 0.56f, 0.22f}, 2.3f},
    };
    int index = 0;
    for (const Shell& shell : shells) AddShell(root, shell, index++);
    return root;
}

// The face that shows while the landmark grows: a pin pointing down at it.
SceneObject* BuildUnavailable(SceneObject* marker) {
    SceneObject* face = &Centered("Unavailable", marker, {60, 60}, {0, -8}).Owner();
    RectTransform& pin = Centered("Pin", face, {26, 26}, {0, 6});
    Rounded(pin, Color::Rgb(28, 34, 62, 0.72f), 5)->raycastTarget = false;
    pin.Owner().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    return face;
}

// The face of a finished landmark: the way back to the globe, just under the name plate (the marker is
// 56 high and hangs from its bottom edge, so its centre is 28 above the point over the building).
SceneObject* BuildAvailable(SceneObject* marker, UI::NewBuildings* newBuildings) {
    SceneObject* face = &Centered("Available", marker, {300, 82}, {0, -46}).Owner();
    for (int side = -1; side <= 1; side += 2) {
        RectTransform& star = Centered(side < 0 ? "StarLeft" : "StarRight", face, {46, 46}, {static_cast<float>(side) * 134, 12});
        auto* image = star.Owner().AddComponent<engine::ui::Image>();
        Common::UI::BoostIcons::Apply(*image, "star");
        image->raycastTarget = false;
        star.Owner().SetLocalRotation(glm::angleAxis(glm::radians(static_cast<float>(side) * -14.0f), glm::vec3(0, 0, 1)));
    }
    WindowButton toMap = BigButton(face, "ToMap", {216, 68}, {0, 4}, Palette::Gold(), "play", "NewBuildings_ToMap");
    toMap.label->SetFontSize(26);
    toMap.button->OnClick.Add(newBuildings, [newBuildings] { newBuildings->ToMap(); });
    return face;
}

}  // namespace

void BuildNewBuildings(engine::Scene& scene, Gameplay::GameplayCamera* camera, UI::GameplayView* cameraInput) {
    engine::Engine& e = engine::Current();
    SceneObject* canvas = scene.CreateObject("NewBuildings");
    Common::UiKit::MakeRootCanvas(*canvas, markerOrder);

    // The marker stays in the part of the screen the menu panel leaves free, where the camera frames the
    // building (the gameplay screen's layout moves its edges).
    SceneObject* area = e.CreateObject("Area", canvas);
    RectTransform::Of(*area).Stretch();
    // The marker hangs from its bottom edge, at the point over the building.
    SceneObject* marker = e.CreateObject("Marker", area);
    RectTransform& rect = RectTransform::Of(*marker);
    rect.SetSizeDelta({260, 56});
    rect.SetPivot({0.5f, 0});
    auto* newBuildings = marker->AddComponent<UI::NewBuildings>();
    newBuildings->marker = &rect;
    newBuildings->camera = camera;
    // Below the money bar and the building's progress at the top (the plate reaches 78 above the
    // point); the way back's button above the bottom.
    newBuildings->topMargin = 240;
    newBuildings->bottomMargin = 130;
    newBuildings->view = cameraInput;
    // While the landmark grows its name plate gives way to it on a half-open menu (the progress bar
    // names it too); the way back to the globe stays as long as it leaves the landmark some room.
    newBuildings->minBuildingHeight = 240;
    newBuildings->minFinishedBuildingHeight = 110;
    newBuildings->group = marker->AddComponent<engine::ui::CanvasGroup>();

    Rounded(Centered("PlateShadow", marker, {264, 52}, {0, 21}), Color::Rgb(0, 0, 0, 0.18f), 26)->raycastTarget = false;
    RectTransform& plate = Centered("Plate", marker, {260, 50}, {0, 25});
    Rounded(plate, Color::Rgb(28, 34, 62, 0.72f), 25)->raycastTarget = false;
    engine::ui::Text* name = Label(&plate.Owner(), "Name", {244, 44}, {0, 1}, 24, Color::Rgb(255, 240, 200));
    auto* localized = name->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = name;
    newBuildings->buildingName = name;

    newBuildings->unavailableUI = BuildUnavailable(marker);
    newBuildings->availableUI = BuildAvailable(marker, newBuildings);

    auto* show = marker->AddComponent<UI::BuildingShow>();
    show->camera = camera;
    show->cameraController = cameraInput;
    show->fireworks = BuildFireworks(scene);
    show->fireworksReferenceHeight = fireworksReferenceHeight;
    if (SceneObject* menu = e.FindObject("/UI/Menu")) show->panel = menu->GetComponent<UI::ResizeControllers::RectResizer>();
    newBuildings->show = show;
}

void RegisterSelectionContent(engine::Engine& engine) {
    RegisterSelectBuildingWindow(engine);
    BuildingPicture::Register();
}

}  // namespace content::selection
