#pragma once
// How the gameplay camera frames a building: the rig's camera modelled in the rig's own axes, and the
// rig height and zoom that show a given part of the building in a given part of the viewport.
//
// What is framed is a vertical cylinder about the rig's axis that holds the boxes of the pieces. The
// camera turns about that axis, so a cylinder looks the same from every side: the framing does not
// wobble while the camera drifts round the building.

#include <span>

#include <glm/glm.hpp>

#include "gameplay/box.h"

namespace Gameplay::CameraFraming {

// Heights bottom … top and a radius about the axis; radius < 0 holds nothing.
struct Cylinder {
    float bottom = 0;
    float top = 0;
    float radius = -1;
    bool IsEmpty() const { return radius < 0; }
};

// The camera as the rig hangs it: pitched down by `pitch` radians, `distance` from the rig origin, the
// rig origin shown at `viewportCenter`, the viewport `aspect` (width / height) wide.
struct Lens {
    float pitch = 0;
    float distance = 10;
    float aspect = 1;
    glm::vec2 viewportCenter{0.5f};
};

// A rig height and a zoom (the rig's Size).
struct Fit {
    float height = 0;
    float size = 1;
};

// The vertical field of view, in degrees, that the rig gives the camera for a zoom `size`: the
// horizontal view keeps about `size` either side of the rig origin whatever the viewport's shape.
float FieldOfView(float size, float distance, float aspect);

// The cylinder about the vertical axis through `axis` (its x and z) that holds every box.
Cylinder Around(const glm::vec3& axis, std::span<const Box> boxes);

// The part of the viewport (min x, min y, max x, max y, in viewport fractions) that the cylinder covers
// with the rig origin at `height` and the zoom `size`; heights are world heights, the cylinder's axis is
// the rig's. A cylinder reaching behind the camera covers everything.
glm::vec4 Cover(const Cylinder& cylinder, const Lens& lens, float height, float size);

// The widest zoom the framing uses: a view of 120 degrees across its longer side.
float WidestSize(float distance, float aspect);

// The height and zoom that centre the cylinder in `rect` (x, y, width, height in viewport fractions)
// and fill it in width or height, the zoom kept within `sizeLimits` and no wider than WidestSize.
Fit Solve(const Cylinder& cylinder, const Lens& lens, const glm::vec4& rect, const glm::vec2& sizeLimits);

}  // namespace Gameplay::CameraFraming
