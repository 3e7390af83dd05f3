#pragma once
// The colours of the globe: the satellite picture turned brighter and friendlier (clear blue seas,
// livelier land), and the two colours of the plain globe shown when the picture is missing.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace content::earth {

// The plain globe: sea everywhere, ice caps towards the poles.
inline constexpr glm::u8vec4 plainSea{64, 150, 214, 255};
inline constexpr glm::u8vec4 plainIce{236, 244, 250, 255};

// One pixel of the satellite picture (0..1 RGB) in the game's look.
inline glm::vec3 StylisePixel(glm::vec3 c) {
    const float brightness = (c.r + c.g + c.b) / 3;
    // Open sea is dark and blue; coasts and shallows lighter. How much of a pixel is sea:
    const float blueness = c.b - std::max(c.r, c.g * 0.85f);
    const float sea = glm::smoothstep(0.02f, 0.10f, blueness) * (1 - glm::smoothstep(0.35f, 0.6f, brightness));
    const glm::vec3 deep(0.16f, 0.47f, 0.80f), shallow(0.30f, 0.70f, 0.88f);
    const glm::vec3 water = glm::mix(deep, shallow, glm::clamp((brightness - 0.06f) * 5.0f, 0.0f, 1.0f));
    // Land: lifted shadows and a little more colour.
    const glm::vec3 root = glm::sqrt(glm::clamp(c, 0.0f, 1.0f));
    glm::vec3 land = root * glm::sqrt(root) * 1.08f;  // c to the power 0.75, without pow's cost
    const float grey = (land.r + land.g + land.b) / 3;
    land = glm::clamp(glm::mix(glm::vec3(grey), land, 1.3f), 0.0f, 1.0f);
    return glm::mix(land, water, sea);
}

}  // namespace content::earth
