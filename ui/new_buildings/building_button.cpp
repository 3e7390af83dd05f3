/*
 * Fills a tile from a building name and passes its press, with the slot, to the player's progress.
 */
#include "ui/new_buildings/building_button.h"

#include "data/progress.h"
#include "ui/new_buildings/building_icons.h"
#include "ui/new_buildings/text_key.h"

namespace UI {

void BuildingButton::Init(const std::string& name, int slot) {
    buildingName = name;
    slotId = slot;
    if (engine::ui::Button* tile = button.Get()) {
        // Cleared first, so a second Init on the same tile does not make one press call OnClick
        // twice.
        tile->OnClick.Clear();
        tile->OnClick.Add(this, [this] { OnClick(); });
    }
    if (buildingName.empty()) return;
    if (engine::ui::Text* text = title.Get()) ShowTextKey(*text, buildingName);
    if (engine::ui::Image* picture = icon.Get()) BuildingIcons::Apply(*picture, buildingName);
}

void BuildingButton::OnClick() {
    if (Data::Progress* progress = Data::Progress::Instance()) progress->OwnBuilding(buildingName, slotId);
}

}  // namespace UI
