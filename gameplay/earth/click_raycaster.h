#pragma once
// Turns a click on the globe into a tap on what lies under it: a ray from the main camera through the
// screen point, and the first collider it meets. Only something clickable (a slot) reacts; the globe's
// own collider stops rays between slots, so a tap there, or on a slot behind the globe, does nothing.

#include <glm/glm.hpp>

#include "engine/component.h"
#include "gameplay/earth/i_clickable.h"

namespace Gameplay::District {

class ClickRaycaster : public engine::Component {
public:
    float maxDistance = 100;  // set with the scene: the length of the click ray

    // Bound to the click event of the globe's input.
    void Click(glm::vec2 screenPoint);
    // What Click would tap, or null.
    IClickable* Pick(glm::vec2 screenPoint) const;
};

}  // namespace Gameplay::District
