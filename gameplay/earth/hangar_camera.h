#pragma once
// The globe's orbit camera: the camera holder sits on a pivot at the globe's centre. A drag on the
// surface below turns the pivot; released, the turn keeps its speed and slows down until only the idle
// spin is left. Named preset views can be glided to (one second, the default easing); a locked preset
// holds the view still.
//
// Starting a glide: HangarCamera::Instance()->MovePosition(HangarCamera::CameraPositionType::Top), or
// towards a place: HangarCamera::Instance()->LookAt(slot->Owner().WorldPosition()).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay::District {

class HangarCamera : public Movrelle::Helpers::Singletons::SingletonBehaviour<HangarCamera>,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerExitHandler,
                     public engine::ui::IDragHandler {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.District.HangarCamera";

    enum class CameraPositionType { Center = 0, TopLeft, TopRight, MainGun, Tower, Track, Armor, Engine, Top, Right };
    static std::string_view NameOf(CameraPositionType type);

    struct CameraPositionParams {
        std::string Name;
        CameraPositionType Type = CameraPositionType::Center;
        glm::vec3 CameraPosition{0.0f};  // the holder's local position
        glm::vec3 CameraRotation{0.0f};  // the holder's local Euler angles
        glm::vec3 PointPosition{0.0f};   // the pivot's local position
        glm::vec3 PointRotation{0.0f};   // the pivot's local Euler angles (glided to only when locked)
        bool LockRotation = false;       // a fixed view: no orbiting
    };

    // --- set with the scene
    engine::Ref<engine::SceneObject> rotatePoint;  // the orbit pivot
    engine::Ref<engine::SceneObject> cameraPoint;  // the camera holder on the pivot
    float acceleration = 0.01f;  // deceleration step of the inertia, per frame
    float maxSpeed = 20;         // largest turn of a single drag event, degrees
    float rotateSpeed = 2;       // idle yaw speed, degrees per second; ten times it caps the inertia
    float minAngleX = -20, maxAngleX = 20;  // pitch limits of the pivot
    float dragCoef = 0.1f;       // degrees for a drag across the screen width
    float lookFromBelow = 0;     // LookAt views the place from this many degrees lower (its models from the side)
    float cameraSize = 0.2f, minDistance = 2;  // kept with the presets; the running game does not use them
    CameraPositionType currentPositionType = CameraPositionType::Center;
    std::vector<CameraPositionParams> positions;

    bool Destroyable() const override { return true; }

    // Stops a running glide where it is and starts one to the first preset of that type (none without one).
    void MovePosition(CameraPositionType type);
    // Glides the pivot (one second) until the camera looks at `worldPoint` over the globe's centre, the
    // pitch kept within its limits; a locked preset is left first for the free view (Center).
    void LookAt(const glm::vec3& worldPoint);
    // Authoring: stores the current view as the preset of currentPositionType.
    void SavePosition();

    bool IsGliding() const { return glide.IsActive() || look.IsActive(); }
    const CameraPositionParams* CurrentPosition() const { return hasCurrent ? &currentCameraPositionParams : nullptr; }
    const glm::vec3& RotateVelocity() const { return rotateVelocity; }
    bool IsUse() const { return isUse; }
    float CameraDistance() const { return cameraDistance; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    // A drag by `delta` pixels (what OnDrag does with the event's movement).
    void Drag(glm::vec2 delta);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Inertia(float dt);
    void ClampPitch();
    bool Locked() const { return hasCurrent && currentCameraPositionParams.LockRotation; }

    glm::vec3 rotateVelocity{0.0f};
    bool isUse = false;
    float rotateVelocitySign = 1;
    float cameraDistance = 0;
    glm::vec3 cameraBasePosition{0.0f};
    bool dragged = false;
    bool started = false;
    bool hasCurrent = false;
    CameraPositionParams currentCameraPositionParams;
    engine::TweenSequence glide;
    engine::Tween look;
};

}  // namespace Gameplay::District
