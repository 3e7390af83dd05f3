#pragma once
// The camera rig of the gameplay scene. The rig stands on the building's vertical axis, turns about it
// (yaw) and slides up and down it; the camera hangs on the rig at a fixed pitch, at a distance that
// follows the building's size, and aims at the rig's origin. Touch input drives height, yaw, zoom and
// their speeds; the rig lets flung speeds decay, drifts at a slow turn when left alone and swings
// toward each newly built piece. Setting a building fits clipping, fog and the zoom range to it.
//
// Given a framing rectangle (the part of its viewport that the screen leaves free for the building),
// the rig also frames what is built so far: it glides to the height and zoom that show the built part,
// with a little room above it for the next pieces, filling that rectangle, and turns about the middle
// of what is built (the building's axis once it stands). The player's own height or
// zoom ends the framing; the next purchase, a new rectangle or SetFraming(true) brings it back. The
// zoom and height ranges widen as far as the framing of the whole building needs, so that the player can
// zoom out to see all of it, however little of the screen is free.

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
#include "gameplay/camera_framing.h"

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
    // Seconds the rig takes to glide to a new framing.
    float framingSmoothTime = 0.5f;
    // Room shown above what is built, as a fraction of its height (never above the building's top),
    // where the next pieces appear.
    float framingHeadroom = 0.25f;
    // How much of the framing rectangle the framed part fills, across its tighter side.
    float framingFill = 0.88f;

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
    void SetSizeRange(const glm::vec2& range) { sizeRange = fittedSizeRange = range; }
    const glm::vec2& ViewportCenter() const { return viewportCenter; }
    void SetViewportCenter(const glm::vec2& centre) { viewportCenter = centre; }
    // Distance from the camera to the rig origin: halfway between the clipping planes.
    float FocusDistance() const;
    Building* FocusedBuilding() const { return focusedBuilding.Get(); }
    bool LookingAtTopBuilding() const { return lookingAtBuilding; }
    const Box& TopBuildingBounds() const { return topBuildingBounds; }

    // The part of the camera's viewport (x, y, width, height, in its fractions) that the built part
    // should fill; an empty one frames nothing. A changed rectangle starts the framing again.
    void SetFramingRect(const glm::vec4& rect);
    const glm::vec4& FramingRect() const { return framingRect; }
    // Whether the rig is framing now: switched on, with a rectangle, a camera and a focused building.
    bool IsFraming() const;
    // On: glide back to the framing (the first framing of a building jumps there). Off: stay put.
    void SetFraming(bool on);
    // Paused, the framing leaves the camera to someone else (the finished building's show) whatever
    // happens meanwhile; unpaused, it glides back.
    void SetFramingPaused(bool paused);
    bool IsFramingPaused() const { return framingPaused; }
    // What the framing fits: the built part of the focused building as rings about the rig's axis, with
    // its headroom (the foot of the building while nothing is built); empty without a building.
    const CameraFraming::Profile& FramedProfile() const { return framedProfile; }
    // The height and zoom the framing glides to; meaningful while HasFramingTarget (also while the
    // framing is off or paused).
    const CameraFraming::Fit& FramingTarget() const { return framingTarget; }
    bool HasFramingTarget() const { return !framedProfile.IsEmpty() && framingRect.z > 0 && framingRect.w > 0; }
    // The part of the viewport (min x, min y, max x, max y) that the framed rings cover now; false
    // without a camera or with nothing framed.
    bool TryGetFramedCover(glm::vec4& cover) const;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void SetFocusedBuilding(Building* building);
    void PlaceCamera();
    CameraFraming::Lens FramingLens() const;
    // Computes the target again when the building, its steps, the rectangle or the lens changed;
    // false when there is nothing to frame.
    bool RefreshFramingTarget();
    void GlideToFraming(float dt);

    // What the framing target was computed for.
    struct FramingInputs {
        const Building* building = nullptr;
        int step = -1;
        glm::vec4 rect{0.0f};
        glm::vec4 lens{0.0f};  // pitch, distance, aspect, headroom
        float fill = 0;
        // Equal within float noise (the pitch read back from the camera's rotation varies in its last
        // bits): the same building on the same screen, and with the same steps.
        bool SameScreen(const FramingInputs& other) const;
        bool Matches(const FramingInputs& other) const;
    };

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

    // The ranges the last fitting to a building gave; the framing may widen the ranges in use.
    glm::vec2 fittedVerticalRange{-1, 1};
    glm::vec2 fittedSizeRange{1, 10};
    glm::vec4 framingRect{0.0f};
    bool framingOn = false;
    bool framingPaused = false;
    bool framingJump = true;
    float framingHeightSpeed = 0, framingSizeSpeed = 0;
    glm::vec2 framingCentreSpeed{0.0f};
    glm::vec2 framingAxisSpeed{0.0f};  // x and z
    // The rig's axis after the last fitting (the middle of the building), and the one the framing moves
    // it to (the middle of what is built); y is 0.
    glm::vec3 fittedAxis{0.0f};
    glm::vec3 framingAxis{0.0f};
    CameraFraming::Profile framedProfile;
    // The whole building's rings and fit, kept while the screen stays as it is.
    CameraFraming::Profile wholeProfile;
    CameraFraming::Fit wholeFit{0, 0};
    CameraFraming::Fit framingTarget;
    FramingInputs framingInputs;
    std::vector<Box> pieceBoxes;  // reused, so framing a purchase allocates nothing
};

}  // namespace Gameplay
