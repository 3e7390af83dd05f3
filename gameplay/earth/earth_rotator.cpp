#include "gameplay/earth/earth_rotator.h"

#include <cmath>

#include "engine/ambient_motion.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"

namespace Gameplay::District {

void EarthRotator::OnFrame() {
    // The spin settles with the other ambient motion; a settled globe is not touched at all, so its
    // transform (read back from Euler angles) cannot creep.
    const float speed = rotateSpeed * engine::AmbientMotion::CurrentWeight();
    if (speed == 0) return;
    glm::vec3 angles = Owner().LocalEulerAngles();
    angles.y = std::fmod(angles.y + speed * static_cast<float>(engine::Time::FrameTime()), 360.0f);
    Owner().SetLocalEulerAngles(angles);
    engine::Current().GetPhysics().SyncTransforms();
}

}  // namespace Gameplay::District
