#include "gameplay/earth/slot_flag_rotator.h"

#include "engine/ambient_motion.h"
#include "engine/math/random.h"
#include "engine/scene_object.h"
#include "engine/time.h"

namespace Gameplay::District {

void SlotFlagRotator::OnCreate() {
    // Taken once, so a later change of verticalDistance moves the limits but not the speed.
    range = verticalDistance.y - verticalDistance.x;
    glm::vec3 position = Owner().LocalPosition();
    if (randomSeed) {
        engine::Random& random = engine::Random::Shared();
        position.y = random.Range(verticalDistance.x, verticalDistance.y);
        verticalDirection = random.Value() < 0.5f;
    } else {
        position.y = verticalDistance.y;
        verticalDirection = false;
    }
    Owner().SetLocalPosition(position);
    angles = Owner().LocalEulerAngles();
}

void SlotFlagRotator::OnFrame() {
    // The flags wave while the player is about and settle with the other ambient motion.
    const float dt = static_cast<float>(engine::Time::FrameTime()) * engine::AmbientMotion::CurrentWeight();
    if (dt == 0) return;
    engine::SceneObject& flag = Owner();
    // The yaw is kept here rather than read back, so it never jumps where Euler angles wrap.
    angles.y += rotateSpeed * dt;
    flag.SetLocalEulerAngles(angles);

    glm::vec3 position = flag.LocalPosition();
    position.y += (verticalDirection ? 1.0f : -1.0f) * verticalSpeed * range * dt;
    if (position.y < verticalDistance.x) {
        position.y = verticalDistance.x;
        verticalDirection = true;
    } else if (position.y > verticalDistance.y) {
        position.y = verticalDistance.y;
        verticalDirection = false;
    }
    flag.SetLocalPosition(position);
}

}  // namespace Gameplay::District
