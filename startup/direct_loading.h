#pragma once
// Loads "Gameplay" beside the loaded scenes for a building and its globe slot, without the loading
// screen's switch (the globe stays loaded underneath). The building and slot go where every entry into
// the gameplay scene finds them, the loading screen's BuildingName and SlotID, so the gameplay
// controller's own start runs the one start-up routine, for that building. A request while a load is
// under way is ignored.

#include <string>

#include "engine/engine.h"

namespace Gameplay {

class DirectLoading : public engine::Cloneable<DirectLoading> {
public:
    bool IsLoading() const { return loading; }
    // Starts the load; false when it was ignored (a load is under way) or not needed (the building's
    // scene is loaded already).
    bool Load(int slotId, const std::string& buildingName);

private:
    engine::Routine LoadGameplay();

    bool loading = false;
};

}  // namespace Gameplay
