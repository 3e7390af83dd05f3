#pragma once
// The camera rig of the gameplay scene. The rig stands on the building's vertical axis, turns about it
// (yaw) and slides up and down it; the camera hangs on the rig at a fixed pitch, at a distance that
// follows the building's size, and aims at the rig's origin. Touch input drives height, yaw, zoom and
// their speeds; the rig lets flung speeds decay, drifts at a slow turn when left alone and swings
// toward each newly built piece. Setting a building fits clipping, fog and the zoom range to it.

#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/singleton_behaviour.h"
#include "gameplay/box.h"
#include "gameplay/building.h"

namespace Gameplay {

class GameplayController;

class GameplayCamera : public Movrelle::Helpers::Singletons::SingletonBehaviour<GameplayCamera> {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.GameplayCamera";
    static constexpr float RotationSpeedMax = 360;

    // --- authored
    engine::Ref<engine::Camera> camera;
    float maxVerticalSpeed = 150;
    float stationaryRotationSpeed = 0;
    float movementSpeedUpDampTime = 1;
    float movementSpeedDownDampTime = 1;

    engine::Event<float> OnVerticalPositionChanged;
    engine::Event<Building*> OnBuildingFocused;
    engine::Event<bool> OnLookAtTopBuilding;

    bool Destroyable() const override { return true; }
    engine::Camera* Camera() const { return camera.Get(); }

    // Stores the controller and starts the per-frame update.
    void Init(GameplayController* controller);
    // Fits the rig to just this building and focuses it.
    void SetBuilding(Building* building);
    void OnBuildingsSetChanged(std::span<Building* const> buildings);
    // Swings toward a newly built piece.
    void OnElementFocus(Buildables::Buildable::PlacementType placement, const glm::vec3& point);

    float VerticalPosition() const;
    void SetVerticalPosition(float value);
    float VerticalSpeed() const { return verticalSpeed; }
    void SetVerticalSpeed(float value);
    float Rotation() const { return rotation; }
    // Wrapped to [-180, 180).
    void SetRotation(float degrees);
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value);
    float Size() const;
    void SetSize(float value);
    const glm::vec2& VerticalRange() const { return verticalRange; }
    const glm::vec2& SizeRange() const { return sizeRange; }
    void SetSizeRange(const glm::vec2& range) { sizeRange = range; }
    const glm::vec2& ViewportCenter() const { return viewportCenter; }
    void SetViewportCenter(const glm::vec2& centre) { viewportCenter = centre; }
    // Distance from the camera to the rig origin: halfway between the clipping planes.
    float FocusDistance() const;
    Building* FocusedBuilding() const { return focusedBuilding.Get(); }
    bool LookingAtTopBuilding() const { return lookingAtBuilding; }
    const Box& TopBuildingBounds() const { return topBuildingBounds; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void SetFocusedBuilding(Building* building);
    void PlaceCamera();

    glm::vec2 verticalRange{-1, 1};
    float verticalSpeed = 0;
    float rotation = 0;
    glm::vec2 sizeRange{1, 10};
    float rotationSpeed = 0;
    float rotationSpeedDampSpeed = 0;
    glm::vec2 viewportCenter{0.5f, 0.5f};
    engine::Ref<Building> focusedBuilding;
    bool lookingAtBuilding = false;
    Box topBuildingBounds;
    engine::Ref<GameplayController> gameplay;
};

}  // namespace Gameplay
