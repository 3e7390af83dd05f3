#pragma once
// How the gameplay camera frames a building: the rig's camera modelled in the rig's own axes, and the
// rig height and zoom that show a given part of the building in a given part of the viewport.
//
// What is framed is a stack of rings about the rig's axis that holds the boxes of the pieces: the
// camera turns about that axis, so rings look the same from every side and the framing does not wobble
// while the camera drifts round the building. A ring per height band follows the building's outline, so
// a tower's narrow top is framed as narrow.

#include <array>
#include <span>

#include <glm/glm.hpp>

#include "gameplay/box.h"

namespace Gameplay::CameraFraming {

// A ring at a height about the axis.
struct Ring {
    float height = 0;
    float radius = 0;
};

// Rings bottom to top; what lies between two rings lies inside the hull of the pair.
struct Profile {
    static constexpr int maxRings = 10;
    std::array<Ring, maxRings> rings{};
    int count = 0;

    bool IsEmpty() const { return count == 0; }
    float Bottom() const { return count ? rings[0].height : 0.0f; }
    float Top() const { return count ? rings[count - 1].height : 0.0f; }
    float Radius() const;
    std::span<const Ring> Rings() const { return {rings.data(), static_cast<size_t>(count)}; }
    // Adds a ring on top (ignored once full).
    void Add(float height, float radius);
    // A cylinder: two rings of one radius.
    static Profile Cylinder(float bottom, float top, float radius);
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

// The rings about the vertical axis through `axis` (its x and z) that hold every box: one ring per
// band of height, as wide as the widest box in the bands beside it.
Profile Around(const glm::vec3& axis, std::span<const Box> boxes);

// Points on a ring, widened so that the polygon through them holds the circle.
constexpr int ringPoints = 16;
float RingWidening();
// Those points on the unit circle, widened: (x, z) about the axis.
const std::array<glm::vec2, ringPoints>& RingCircle();

// The part of the viewport (min x, min y, max x, max y, in viewport fractions) that the rings cover with
// the rig origin at `height` and the zoom `size`; heights are world heights, the rings' axis is the
// rig's. Rings reaching behind the camera cover everything.
glm::vec4 Cover(const Profile& profile, const Lens& lens, float height, float size);

// The widest zoom the framing uses: a view of 120 degrees across its longer side.
float WidestSize(float distance, float aspect);

// The height and zoom that centre the rings in `rect` (x, y, width, height in viewport fractions) and
// fill it in width or height, the zoom kept within `sizeLimits` and no wider than WidestSize.
Fit Solve(const Profile& profile, const Lens& lens, const glm::vec4& rect, const glm::vec2& sizeLimits);

}  // namespace Gameplay::CameraFraming
