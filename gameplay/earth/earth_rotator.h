#pragma once
// Turns the globe slowly about its axis. Colliders follow their objects live, so the slots stay where
// taps find them.

#include "engine/component.h"

namespace Gameplay::District {

class EarthRotator : public engine::Component {
public:
    float rotateSpeed = 0.5f;  // set with the scene: degrees of yaw per second

protected:
    void OnFrame() override;
};

}  // namespace Gameplay::District
