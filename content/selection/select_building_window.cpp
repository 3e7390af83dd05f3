// The selection panel of the globe: the landmark's picture on a sky tile with a patch of lawn, its name
// in the ribbon, a big build button and a close button, over a dimmed globe.

#include "content/modals/window_kit.h"
#include "content/selection/selection_content.h"
#include "engine/ui/canvas.h"
#include "ui/modals/select_building.h"

namespace content::selection {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using namespace windows;

// Drawn above the globe's own screen, below every pop-up window.
constexpr int panelOrder = 900;

void BuildSelectBuildingWindow(SceneObject& root) {
    const glm::vec2 size{460, 600};
    MakeWindowRoot(root);
    root.GetComponent<engine::ui::Canvas>()->SetSortingOrder(panelOrder);
    auto* window = root.AddComponent<UI::Modals::SelectBuilding>();
    SceneObject* panel = Panel(&root, size, {0, 0});
    window->nameField = TitleBand(panel, size.y, "");
    window->closeButton = CloseButton(panel, size);

    // The picture on a soft sky tile, standing on a patch of lawn.
    const glm::vec2 tile{360, 360};
    const glm::vec2 tileAt{0, 42};
    Rounded(Centered("TileShadow", panel, tile + glm::vec2(6, 6), tileAt + glm::vec2(0, -6)), Color::Rgb(0, 0, 0, 0.12f), 34);
    RectTransform& sky = Centered("Tile", panel, tile, tileAt);
    Rounded(sky, Color::Rgb(172, 214, 246), 32)->raycastTarget = false;
    RectTransform& lawn = Centered("Lawn", &sky.Owner(), {tile.x - 120, 56}, {0, -tile.y / 2 + 56});
    Rounded(lawn, Color::Rgb(156, 204, 124), 28)->raycastTarget = false;
    RectTransform& picture = Centered("Picture", &sky.Owner(), {tile.x - 24, tile.y - 24}, {0, 6});
    auto* icon = picture.Owner().AddComponent<engine::ui::Image>();
    icon->raycastTarget = false;
    window->icon = icon;

    WindowButton build = BigButton(panel, "Build", {280, 88}, {0, -size.y / 2 + 74}, Palette::Green(), "", "SelectBuilding_Build");
    build.label->SetFontSize(38);
    window->buildButton = build.button;
}

}  // namespace

void AddSelectBuilding(engine::Scene&) {
    engine::Engine& e = engine::Current();
    // Copied while the scene is being built, so the copy belongs to it.
    if (SceneObject* source = e.GetAssets().LoadTemplate("UI/Modals/SelectBuilding")) e.Instantiate(*source);
}

void RegisterSelectBuildingWindow(engine::Engine& engine) {
    engine.GetAssets().RegisterTemplate("UI/Modals/SelectBuilding", BuildSelectBuildingWindow);
}

}  // namespace content::selection
