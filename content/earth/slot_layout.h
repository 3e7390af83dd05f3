#pragma once
// Where the slots stand on the globe: each at its landmark's real place, except that places closer than
// a flag's width (Pisa and Rome, Paris and London) are pushed apart along the globe until they are not,
// so that every flag and every finished landmark can be seen and tapped on its own.

#include <vector>

#include <glm/glm.hpp>

namespace content::earth {

// Moves the unit directions apart, each pair by the same share, until no two are closer than
// `minDegrees` (or after a bounded number of rounds for a crowd that cannot be settled). Directions
// far enough apart already do not move.
void SpreadApart(std::vector<glm::vec3>& directions, float minDegrees);

}  // namespace content::earth
