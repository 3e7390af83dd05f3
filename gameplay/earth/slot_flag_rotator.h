#pragma once
// Keeps a slot's flag alive: it turns slowly about its pole and bobs up and down between two heights.

#include <glm/glm.hpp>

#include "engine/component.h"

namespace Gameplay::District {

class SlotFlagRotator : public engine::Component {
public:
    // --- set with the scene
    float rotateSpeed = 0.5f;                    // yaw, degrees per second
    glm::vec2 verticalDistance{0.07f, 0.13f};    // local height range (min, max)
    float verticalSpeed = 1;                     // ranges per second
    bool randomSeed = false;                     // start at a random height and direction

    bool MovingUp() const { return verticalDirection; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool verticalDirection = false;
    float range = 0;
    glm::vec3 angles{0.0f};
};

}  // namespace Gameplay::District
