/*
 * Runs the panel for a tapped slot on the globe. A slot's request reaches Show, which keeps the
 * building, slot and callback, fills the panel and registers it for the back key; Build later
 * hands the kept values to that callback, and Hide undoes the registration and the display.
 */
#include "ui/modals/select_building.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

#include "gameplay/earth/slot.h"
#include "framework/localizator.h"
#include "ui/new_buildings/building_icons.h"

namespace UI::Modals {

void SelectBuilding::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (engine::ui::Button* build = buildButton.Get()) build->OnClick.Add(this, [this] { Build(); });
    if (engine::ui::Button* close = closeButton.Get()) close->OnClick.Add(this, [this] { Hide(); });
    // The globe's slots ask for the panel when tapped.
    Gameplay::District::Slot::OnSelectionRequested().Add(
        this, [this](const std::string& name, int slot, const Gameplay::District::Slot::LoadCallback& confirm) {
            Show(name, slot, confirm);
        });
    Hide();
}

// Falls back to the component's own object when no separate panel is set.
engine::SceneObject* SelectBuilding::Panel() {
    engine::SceneObject* shown = panel.Get();
    return shown ? shown : &Owner();
}

void SelectBuilding::Show(const std::string& name, int slot, Callback callback) {
    buildingName = name;
    slotId = slot;
    // Showing the panel again replaces the previous callback along with its slot and building.
    onClick = std::move(callback);
    if (engine::ui::Image* picture = icon.Get()) BuildingIcons::Apply(*picture, buildingName);
    if (engine::ui::Text* label = nameField.Get()) label->SetText(Movrelle::Localizator::ToLocalized(buildingName));
    Panel()->SetActive(true);
    // Escape closes it as its close button does; it draws under every modal window.
    engine::Current().Ui().Back().Push(*this, 0, closeButton);
}

void SelectBuilding::Hide() {
    engine::Current().Ui().Back().Remove(*this);
    Panel()->SetActive(false);
}

void SelectBuilding::Build() {
    // Calling an empty std::function throws, so a press with no callback stored does nothing.
    if (onClick) onClick(slotId, buildingName);
}

bool SelectBuilding::IsShown() const {
    const engine::SceneObject* shown = panel.Get();
    return (shown ? shown : &Owner())->ActiveSelf();
}

}  // namespace UI::Modals
