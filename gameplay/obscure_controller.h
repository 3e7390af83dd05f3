#pragma once
// The player's see-through setting: while it is on, the outer pieces of the building on the camera's
// half disappear, so that inner pieces can be watched while they are built. The work is spread over
// frames, one building per frame, and done only when the camera moved on or the setting changed.
//
// Building an inner piece shows the inside for a moment; the player's stored choice stays as it was.

#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/singleton_behaviour.h"
#include "gameplay/building.h"

namespace Gameplay {

class GameplayCamera;
class GameplayController;

class ObscureController : public Movrelle::Helpers::Singletons::SingletonBehaviour<ObscureController> {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.ObscureController";
    static constexpr std::string_view keyLookThrough = "ObscureController::LookThrough";
    // How long building an inner piece shows the inside.
    static constexpr double focusLookThroughSeconds = 1.5;

    engine::Event<bool> OnLookThroughChanged;

    bool Destroyable() const override { return true; }

    // The stored choice; writing stores 1 or 0 and raises OnLookThroughChanged, also without a change.
    static bool LookThrough();
    void SetLookThrough(bool value);
    // The stored choice, or a moment of see-through after an inner piece was built.
    bool EffectiveLookThrough() const;

    void Init(GameplayController* gameplay, GameplayCamera* camera);
    // The buildings whose outer pieces see-through may hide.
    void OnBuildingsChanged(std::span<Building* const> buildings);
    void OnFocusElement(Buildables::Buildable::PlacementType placement, const glm::vec3& point);

    // The rig's yaw (0 … 360) quantised to the diagonals: n × 90 − 45, n the nearest integer (halves to
    // even) to (yaw + 45) / 90.
    static float QuantisedSide(float yaw);
    // Whether an outer piece stays shown from that side: it lies on the far half of the building.
    static bool ShownFromSide(float side, const glm::vec3& rigPosition, const glm::vec3& pieceCentre);

private:
    engine::Routine Visibility();
    void ApplyTo(Building& building, bool lookThrough, float side);

    engine::Ref<GameplayCamera> camera;
    engine::Ref<Building> focusedBuilding;
    std::vector<std::pair<engine::Ref<Building>, std::vector<engine::Ref<Buildables::Buildable>>>> buildables;
    double focusLookThroughUntil = -1;
};

}  // namespace Gameplay
