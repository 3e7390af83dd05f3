#pragma once
// The globe's geometry and its geography, in the globe's own space (radius 1 at scale 1): north is +y,
// the prime meridian faces -z (towards the camera at rest), east is +x.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace content::earth {

// The unit direction from the centre to a place, latitude and longitude in degrees.
glm::vec3 DirectionOf(float latitude, float longitude);

// A UV sphere of radius 1 for an equirectangular world map: u runs from longitude -180 to 180, v from
// the south pole (0) to the north pole (1).
std::shared_ptr<engine::Mesh> MakeGlobeMesh(int segments = 96, int rings = 48);

}  // namespace content::earth
