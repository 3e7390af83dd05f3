#include "content/scenes.h"

#include "content/modals/window_templates.h"

#include "data/buildings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "startup/initializer.h"
#include "startup/loading.h"
#include "gameplay/gameplay_controller.h"
#include "services/localize_text.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

// The loading screen's canvas draws above everything else.
constexpr int loadingOrder = 1000;
// Layouts are authored for a phone held upright.
const glm::vec2 referenceResolution{540, 960};

SceneObject* MakeCanvas(SceneObject* object, int order) {
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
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

    root->AddComponent<UI::Loading>()->progressBar = slider;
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
    globe->AddComponent<engine::ui::Image>()->color = Color::Rgb(16, 38, 78);
    AddTitle(globe, "Earth", Color::Rgb(255, 222, 140));
    scene.CreateObject("Initializer")->AddComponent<Gameplay::Initializer>();
}

void BuildGameplay(engine::Scene& scene) {
    SceneObject* view = MakeCanvas(scene.CreateObject("View"), -1);
    view->AddComponent<engine::ui::Image>()->color = Color::Rgb(156, 201, 240);
    scene.CreateObject("GameplayController")->AddComponent<Gameplay::GameplayController>();
    BuildMoneyHud(scene);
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
                AddTitle(MakeCanvas(scene.CreateObject(name), 1), name, Color::Rgb(40, 48, 72));
            });
        }
    }
}

}  // namespace content
