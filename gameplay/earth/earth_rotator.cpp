/*
 * Advances the globe's yaw each frame by speed times frame time, then syncs the physics
 * transforms.
 */
#include "gameplay/earth/earth_rotator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"

namespace Gameplay::District {

void EarthRotator::OnFrame() {
    glm::vec3 angles = Owner().LocalEulerAngles();
    // The remainder keeps the angle from growing without bound: 359.9 plus 0.2 becomes about 0.1.
    angles.y = std::fmod(angles.y + rotateSpeed * static_cast<float>(engine::Time::FrameTime()), 360.0f);
    Owner().SetLocalEulerAngles(angles);
    engine::Current().GetPhysics().SyncTransforms();
}

}  // namespace Gameplay::District
