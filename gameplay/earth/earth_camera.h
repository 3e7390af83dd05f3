#pragma once
// A camera on a pivot over the globe: a drag turns the pivot (yaw across, pitch up and down) within
// angle limits, a zoom changes the main camera's field of view within its limits.

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace Gameplay::District {

class EarthCamera : public engine::Component {
public:
    // --- set with the scene
    engine::Ref<engine::SceneObject> rotatePoint;  // the pivot that carries the camera
    float rotateSensitiveX = 180;                  // degrees of yaw for a drag across the screen width
    float rotateSensitiveY = 90;                   // degrees of pitch for a drag across the screen height
    glm::vec2 yAnglesBorder{-180, 180};            // yaw limits (min, max), degrees
    glm::vec2 xAnglesBorder{-80, 80};              // pitch limits
    float zoomSensitive = 0.1f;                    // field-of-view degrees per unit of zoom
    glm::vec2 zoomBorder{10, 60};                  // field-of-view limits

    // A drag by `delta` pixels.
    void OnDrag(glm::vec2 delta);
    void OnZoom(float delta);
};

}  // namespace Gameplay::District
