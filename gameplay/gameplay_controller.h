#pragma once
// Runs the "Gameplay" scene: makes sure the chosen building is owned, loads its scene on top, and lets
// the loading screen go.
//
// Start-up part only: the building itself (its pieces, the replay of its saved steps), the camera, the
// see-through setting, the environment and the block particles arrive with the construction work; until
// then the start-up loads the building's scene and reports progress 1 once it is there.

#include <string>
#include <string_view>

#include "engine/event.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class GameplayController : public Movrelle::Helpers::Singletons::SingletonBehaviour<GameplayController>,
                           public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.GameplayController";

    engine::Event<float> OnLoading;

    bool Destroyable() const override { return true; }
    int SlotId() const { return slotId_; }
    const std::string& CurrentBuildingName() const { return buildingName_; }

    // Starts the start-up sequence for a building.
    void Show(const std::string& buildingName, int slotId);

protected:
    void OnFirstFrame() override;

private:
    engine::Routine StartUp(std::string buildingName);

    int slotId_ = 0;
    std::string buildingName_;
};

}  // namespace Gameplay
