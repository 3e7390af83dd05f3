#pragma once
// A building tile: the landmark's picture and name, and a button that takes the building under a globe
// slot when pressed. A building owned already keeps its first slot, so pressing it again changes
// nothing.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

class BuildingButton : public engine::Cloneable<BuildingButton> {
public:
    // --- set with the tile
    engine::Ref<engine::ui::Image> icon;
    // The name, looked up by its key (through a translation on its object, if any).
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Button> button;

    void Init(const std::string& buildingName, int slotId);
    void OnClick();

    const std::string& BuildingName() const { return buildingName; }
    int SlotId() const { return slotId; }

private:
    std::string buildingName;
    int slotId = 0;
};

}  // namespace UI
