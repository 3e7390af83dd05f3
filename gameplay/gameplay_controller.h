#pragma once
// Runs the "Gameplay" scene: makes sure the chosen building is owned, loads its scene on top, waits until
// the building has replayed its saved steps, brings up the scene's camera, see-through, environment and
// block particles one frame apart, and then lets the loading screen go. From then on every part of the
// scene finds the building under construction here.

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/object.h"
#include "framework/init_framework.h"
#include "framework/metric_collection.h"
#include "framework/singleton_behaviour.h"
#include "gameplay/building.h"

namespace Gameplay {

class GameplayController : public Movrelle::Helpers::Singletons::SingletonBehaviour<GameplayController>,
                           public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.GameplayController";

    GameplayController();

    engine::Event<float> OnLoading;
    // Raised on every assignment of CurrentBuilding, also when the building does not change.
    engine::Event<Building*> OnCurrentBuildingChanged;

    bool Destroyable() const override { return true; }
    int SlotId() const { return slotId; }
    Building* CurrentBuilding() const { return currentBuilding.Get(); }
    // A destroyed building is stored as none.
    void SetCurrentBuilding(Building* building);
    // The name of the current building, or empty.
    const std::string& CurrentBuildingName() const;
    // The game shows one building at a time: the current one, whatever the altitude.
    Building* GetBuilding(float altitude) const;

    // Starts the start-up sequence for a building.
    void Show(const std::string& buildingName, int slotId);
    // Loads a building's scene beside the loaded ones and waits until its building has replayed its
    // saved steps; calls back (if given) at the end. A name without a scene, or a scene without a
    // building, is logged and ends the wait.
    engine::Routine LoadBuildingRoutine(std::string buildingName, std::function<void()> callback = {});

protected:
    void OnFirstFrame() override;

private:
    void OnBuildingInstanced(Building* building);
    engine::Routine StartUp(std::string buildingName);

    Common::MetricCollection<Building*> altitudeBuildings;
    engine::Ref<Building> currentBuilding;
    int slotId = 0;
};

}  // namespace Gameplay
