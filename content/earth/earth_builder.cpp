#include "content/earth/earth_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/earth/earth_picture.h"
#include "content/earth/globe_mesh.h"
#include "content/earth/landmark_miniature.h"
#include "content/earth/slot_layout.h"
#include "content/modals/window_kit.h"
#include "content/landmarks/landmark_builder.h"
#include "data/buildings.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math/euler.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/earth/click_raycaster.h"
#include "gameplay/earth/district.h"
#include "gameplay/earth/earth_camera.h"
#include "gameplay/earth/earth_rotator.h"
#include "gameplay/earth/hangar_camera.h"
#include "gameplay/earth/input_canvas.h"
#include "gameplay/earth/next_slot_guide.h"
#include "gameplay/earth/slot_picker.h"
#include "framework/localize_text.h"
#include "gameplay/earth/slot_flag_rotator.h"
#include "gameplay/earth/slot_focus.h"

namespace content::earth {

std::string EarthBuilder::picturePath = EarthPicture::FindPicture();

namespace {

using Gameplay::District::HangarCamera;
using engine::SceneObject;

// The view at rest: the camera this far from the centre, looking at Europe from a little north.
// Close enough that the globe fills the width, and from low enough that slots in the north stand
// towards the horizon, where their flags and landmarks are seen from the side.
constexpr float cameraDistance = 5.3f;
// Also the base of the zoom range in BuildCameraRig, whose upper limit is 6 above it.
constexpr float fieldOfView = 34;
// Shared by the pivot's starting rotation and the Center preset; if they differed, the view would
// have to turn on its way to rest.
const glm::vec3 restAngles{20, -10, 0};

// Colours a copy of the loaded material, so other users of the same asset keep their colour.
// Callers make one copy per colour and share it between objects.
std::shared_ptr<engine::Material> Tinted(const char* path, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>(*engine::Current().GetAssets().LoadMaterial(path));
    m->SetColor(color);
    return m;
}

// The material is set as shared, not copied, so every object given the same pointer follows later
// changes to it.
engine::MeshRenderer* AddShape(SceneObject* object, const char* mesh, const std::shared_ptr<engine::Material>& material) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Current().GetAssets().LoadMesh(mesh));
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Position and scale are relative to the parent. Inside a slot they are therefore slot units,
// shrunk by slotScale: a height of 1 there is 0.09 globe radii.
SceneObject* Child(const std::string& name, SceneObject* parent, glm::vec3 position, glm::vec3 scale) {
    SceneObject* object = engine::Current().CreateObject(name, parent);
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    return object;
}

void DressScene(engine::Scene& scene) {
    engine::RenderEnvironment& environment = scene.Environment();
    environment.fog = false;
    environment.ambientLight = {0.62f, 0.64f, 0.72f, 1};
    // Copied before colouring for the same reason as in Tinted; here two named colours are set
    // instead of the main one.
    auto sky = std::make_shared<engine::Material>(*engine::Current().GetAssets().LoadMaterial("Materials/Sky"));
    sky->SetColor("_Color1", {0.20f, 0.33f, 0.62f, 1});
    sky->SetColor("_Color2", {0.05f, 0.08f, 0.24f, 1});
    environment.skyMaterial = sky;

    // Stars far behind the globe, all around (the camera orbits): one instanced batch of tiny boxes.
    SceneObject* stars = scene.CreateObject("Stars");
    auto* points = stars->AddComponent<engine::InstancedRenderer>();
    points->SetMesh(engine::Current().GetAssets().LoadMesh("Meshes/Brick"));
    points->SetSharedMaterial(engine::Current().GetAssets().LoadMaterial("Materials/Unlit"));
    // A fixed seed gives the same sky each time the scene is built.
    engine::Random random(20261223u);
    for (int i = 0; i < 1500; ++i) {
        // At 60 units the stars lie well beyond the camera, which starts 8.48 from the centre, and
        // well inside its far plane of 200.
        const glm::vec3 at = random.OnUnitSphere() * 60.0f;
        const float size = random.Range(0.05f, 0.14f);
        const float glow = random.Range(0.7f, 1.0f);
        const glm::mat4 placed = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(random.Rotation());
        // Blue falls more slowly than red and green, so faint stars look slightly cooler: a glow
        // of 0.7 gives a blue of 0.715, while a glow of 1 stays white.
        points->Instances().push_back({glm::scale(placed, glm::vec3(size)),
                                       glm::vec4(glow, glow, glow * 0.95f + 0.05f, 1)});
    }
    // The instances were added through a reference to the list, so the renderer is told once,
    // after the last one.
    points->InstancesChanged();
}

// The flag of an unfinished slot: a pole with a pennant, turning and bobbing.
void BuildFlag(Gameplay::District::Slot& slot, const std::shared_ptr<engine::Material>& pole,
               const std::shared_ptr<engine::Material>& cloth) {
    SceneObject* flag = Child("Flag", &slot.Owner(), {0, 0.13f, 0}, glm::vec3(1));
    AddShape(Child("Pole", flag, {0, 0.55f, 0}, {0.07f, 1.1f, 0.07f}), "Meshes/Cylinder", pole);
    AddShape(Child("Cloth", flag, {0.26f, 0.92f, 0}, {0.5f, 0.32f, 0.04f}), "Meshes/Box", cloth);
    AddShape(Child("Knob", flag, {0, 1.12f, 0}, glm::vec3(0.13f)), "Meshes/Sphere", pole);
    auto* rotator = flag->AddComponent<Gameplay::District::SlotFlagRotator>();
    rotator->rotateSpeed = 24;
    rotator->verticalSpeed = 0.6f;
    rotator->randomSeed = true;
    // The slot keeps the flag beside completeObject, which BuildSlots sets; the flag starts
    // visible and the finished landmark hidden.
    slot.flag = flag;
}

std::vector<engine::Ref<Gameplay::District::Slot>> BuildSlots(SceneObject* globe) {
    std::vector<engine::Ref<Gameplay::District::Slot>> slots;
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    if (!catalogue) return slots;
    engine::Engine& e = engine::Current();
    const auto pad = Tinted("Materials/SolidOpaque", {0.98f, 0.95f, 0.86f, 1});
    const auto pole = Tinted("Materials/SolidOpaque", {0.97f, 0.97f, 0.95f, 1});
    const auto cloth = Tinted("Materials/SolidOpaque", {0.96f, 0.36f, 0.32f, 1});
    SceneObject* holder = e.CreateObject("Slots", globe);
    // Slot numbers follow the catalogue, so saved slots keep their place.
    struct Placed {
        const Data::Buildings::BuildingInfo* info;
        int id;
    };
    std::vector<Placed> placed;
    std::vector<glm::vec3> places;
    int slotId = 0;
    for (const auto& info : catalogue->All()) {
        const int id = slotId++;
        if (!info.Location()) {
            engine::Log::Warning("Earth: " + info.Name() + " has no location; it gets no slot");
            continue;
        }
        placed.push_back({&info, id});
        places.push_back(DirectionOf(info.Location()->latitude, info.Location()->longitude));
    }
    SpreadApart(places, EarthBuilder::minSlotDegrees);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Data::Buildings::BuildingInfo& info = *placed[i].info;
        const glm::vec3 up = places[i];
        SceneObject* object = Child("Slot_" + info.Name(), holder, up, glm::vec3(EarthBuilder::slotScale));
        object->SetLocalRotation(glm::quat(glm::vec3(0, 1, 0), up));
        auto* collider = object->AddComponent<engine::SphereCollider>();
        collider->radius = 0.32f;
        collider->center = {0, 0.45f, 0};
        auto* slot = object->AddComponent<Gameplay::District::Slot>();
        slot->buildingName = info.Name();
        slot->slotId = placed[i].id;
        AddShape(Child("Pad", object, {0, 0.02f, 0}, {0.55f, 0.05f, 0.55f}), "Meshes/Cylinder", pad);
        BuildFlag(*slot, pole, cloth);
        bool clean = true;
        SceneObject* complete = LandmarkMiniature::Build(*object, info, landmarks::LandmarkBuilder::LoadPieces(info.Name(), clean), 2.2f);
        complete->SetActive(false);
        slot->completeObject = complete;
        slots.emplace_back(slot);
    }
    return slots;
}

// The rotator sits on the root object, and the surface, the air and later the slots are its
// children, so they all turn together.
SceneObject* BuildGlobe(engine::Scene& scene) {
    engine::Engine& e = engine::Current();
    SceneObject* globe = scene.CreateObject("Globe");
    globe->AddComponent<Gameplay::District::EarthRotator>()->rotateSpeed = 0.5f;
    globe->AddComponent<engine::SphereCollider>()->radius = 1;  // stops taps between slots and behind the globe
    // A copy again: setting the world map on the loaded material would put it on everything that
    // uses SolidOpaque.
    auto surface = std::make_shared<engine::Material>(*e.GetAssets().LoadMaterial("Materials/SolidOpaque"));
    surface->SetName("EarthSurface");
    surface->SetMainTexture(EarthPicture::Load(EarthBuilder::picturePath));
    auto* renderer = e.CreateObject("Surface", globe)->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(MakeGlobeMesh());
    renderer->SetSharedMaterial(surface);
    // A thin glow of air around the edge.
    SceneObject* air = Child("Atmosphere", globe, glm::vec3(0), glm::vec3(2.07f));
    AddShape(air, "Meshes/Sphere", Tinted("Materials/Hidden", {0.55f, 0.78f, 1.0f, 0.07f}));
    return globe;
}

// The name is derived from the type, so the two can't disagree.
HangarCamera::CameraPositionParams Preset(HangarCamera::CameraPositionType type, glm::vec3 camera, glm::vec3 pivot, bool locked) {
    HangarCamera::CameraPositionParams p;
    p.Name = std::string(HangarCamera::NameOf(type));
    p.Type = type;
    p.CameraPosition = camera;
    p.PointRotation = pivot;
    p.LockRotation = locked;
    return p;
}

// The pivot at the centre carries the camera (and the sun, so the side in view is always lit).
SceneObject* BuildCameraRig(engine::Scene& scene) {
    engine::Engine& e = engine::Current();
    SceneObject* pivot = scene.CreateObject("CameraPivot");
    // The pivot stands at the centre and the camera sits on its negative Z axis, so rotating the
    // pivot swings the camera round the globe at a constant distance.
    pivot->SetLocalRotation(engine::math::QuatFromEuler(restAngles));
    // The camera starts further out and glides in to its place.
    SceneObject* holder = Child("Camera", pivot, {0, 0, -cameraDistance * 1.6f}, glm::vec3(1));
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(fieldOfView);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(200);
    camera->SetClear(engine::ClearMode::Sky);
    SceneObject* sun = e.CreateObject("Sun", pivot);
    sun->SetLocalRotation(engine::math::QuatFromEuler({28, 32, 0}));
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.9f;
    auto* zoom = pivot->AddComponent<Gameplay::District::EarthCamera>();
    zoom->rotatePoint = pivot;
    zoom->zoomSensitive = -3;  // the wheel away from the player brings the globe closer
    // The limits are 12 and 40 degrees. The starting angle of 34 leaves much room to zoom in and
    // only 6 degrees to zoom out.
    zoom->zoomBorder = {12, fieldOfView + 6};
    return pivot;
}

Gameplay::District::SlotPicker* BuildSurface(SceneObject& canvas, SceneObject* pivot, Gameplay::District::EarthCamera* zoom) {
    engine::Engine& e = engine::Current();
    SceneObject* surface = e.CreateObject("GlobeSurface", &canvas);
    surface->SetSiblingIndex(0);
    engine::ui::RectTransform::Of(*surface).Stretch();
    surface->AddComponent<engine::ui::Image>()->color = engine::Color{1, 1, 1, 0};
    auto* orbit = surface->AddComponent<HangarCamera>();
    orbit->rotatePoint = pivot;
    orbit->cameraPoint = pivot->FindChild("Camera");
    orbit->dragCoef = 150;
    orbit->maxSpeed = 12;
    orbit->rotateSpeed = 1.5f;
    orbit->acceleration = 0.02f;
    orbit->minAngleX = -35;
    orbit->maxAngleX = 65;
    orbit->lookFromBelow = 22;
    using Type = HangarCamera::CameraPositionType;
    orbit->positions = {Preset(Type::Center, {0, 0, -cameraDistance}, restAngles, false),
                        Preset(Type::Top, {0, 0, -cameraDistance * 1.1f}, {80, -12, 0}, true)};

    SceneObject* ray = e.CreateObject("ClickRaycaster", &canvas);
    auto* raycaster = ray->AddComponent<Gameplay::District::ClickRaycaster>();
    raycaster->maxDistance = 50;
    // Taps reach the slots through the picker, which forgives a finger's width.
    auto* picker = ray->AddComponent<Gameplay::District::SlotPicker>();
    picker->raycaster = raycaster;
    picker->zoom = zoom;
    auto* input = surface->AddComponent<Gameplay::District::InputCanvas>();
    input->onTap.Add(picker, [picker](glm::vec2 p) { picker->Tap(p); });
    input->onZoom.Add(zoom, [zoom](float d) { zoom->OnZoom(d); });
    return picker;
}

// The ring of light that spreads from the next slot, moved there by the guide.
SceneObject* BuildPulse(engine::Scene& scene, Gameplay::District::NextSlotGuide& guide) {
    SceneObject* ring = scene.CreateObject("NextSlotPulse");
    ring->SetLocalScale({1.0f, 0.02f, 1.0f});
    auto* renderer = ring->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Current().GetAssets().LoadMesh("Meshes/Cylinder"));
    // Unlit and blended: a glow that the globe's shading does not dim.
    auto glow = std::make_shared<engine::Material>(*engine::Current().GetAssets().LoadMaterial("Materials/Unlit"));
    glow->SetName("SlotPulse");
    glow->SetTransparent(true);
    renderer->SetSharedMaterial(glow);
    guide.pulseColor = std::make_shared<engine::MaterialPropertyBlock>();
    guide.pulseColor->SetColor("_Color", guide.ringColor);
    renderer->SetPropertyBlock(guide.pulseColor);
    return ring;
}

// The name plate over the next slot: the landmark's name on a dark rounded plate, a pin under it.
void BuildNextLabel(SceneObject& canvas, Gameplay::District::NextSlotGuide& guide) {
    using namespace content::windows;
    using engine::Color;
    SceneObject* area = engine::Current().CreateObject("NextSlot", &canvas);
    engine::ui::RectTransform::Of(*area).Stretch();
    area->SetSiblingIndex(1);  // above the touch surface, below the titles and windows
    SceneObject* marker = engine::Current().CreateObject("Marker", area);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*marker);
    rect.SetSizeDelta({250, 70});
    rect.SetPivot({0.5f, 0});
    engine::ui::RectTransform& pin = Centered("Pin", marker, {20, 20}, {0, -22});
    Rounded(pin, Color::Rgb(28, 34, 62, 0.78f), 4)->raycastTarget = false;
    pin.Owner().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    Rounded(Centered("PlateShadow", marker, {254, 50}, {0, 13}), Color::Rgb(0, 0, 0, 0.18f), 25)->raycastTarget = false;
    engine::ui::RectTransform& plate = Centered("Plate", marker, {250, 48}, {0, 16});
    // A tap on the plate offers its landmark, as a tap on the slot does.
    auto* button = plate.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = Rounded(plate, Color::Rgb(28, 34, 62, 0.78f), 24);
    button->OnClick.Add(&guide, [&guide] { guide.OpenNext(); });
    engine::ui::Text* name = Label(&plate.Owner(), "Name", {236, 42}, {0, 1}, 21, Color::Rgb(255, 236, 170));
    name->raycastTarget = false;
    auto* localized = name->Owner().AddComponent<Movrelle::LocalizeText>();
    localized->Text = name;
    guide.label = &rect;
    guide.pin = &pin;
    // Clear of the title and the "3 of 12 built" count (content/scenes.cpp: the count's band is centred
    // 86 % up the screen and 36 pixels tall), with a little air.
    guide.topClear = {0.14f, 18 + 6};
    guide.labelText = name;
}

}  // namespace

void EarthBuilder::Build(engine::Scene& scene, SceneObject& canvas) {
    DressScene(scene);
    SceneObject* globe = BuildGlobe(scene);
    SceneObject* pivot = BuildCameraRig(scene);
    Gameplay::District::SlotPicker* picker = BuildSurface(canvas, pivot, pivot->GetComponent<Gameplay::District::EarthCamera>());
    // The district reads its slots when it is created: give it them first.
    SceneObject* district = scene.CreateObject("District", false);
    auto* slots = district->AddComponent<Gameplay::District::District>();
    slots->Slots = BuildSlots(globe);
    district->AddComponent<Gameplay::District::SlotFocus>()->district = slots;
    auto* guide = district->AddComponent<Gameplay::District::NextSlotGuide>();
    guide->district = slots;
    guide->pulse = BuildPulse(scene, *guide);
    BuildNextLabel(canvas, *guide);
    picker->district = slots;
    district->SetActive(true);
}

}  // namespace content::earth
