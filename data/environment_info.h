#pragma once
// The colours around a building: the backdrop's ground (lower) and sky (upper) colours; the fog takes
// the ground colour.

#include "data/color.h"

namespace Common {

class EnvironmentInfo {
public:
    EnvironmentInfo() = default;
    EnvironmentInfo(Color groundColor, Color skyColor) : groundColor(groundColor), skyColor(skyColor) {}

    const Color& GroundColor() const { return groundColor; }
    const Color& SkyColor() const { return skyColor; }
    const Color& FogColor() const { return groundColor; }
    void SetGroundColor(const Color& color) { groundColor = color; }
    void SetSkyColor(const Color& color) { skyColor = color; }

    friend bool operator==(const EnvironmentInfo&, const EnvironmentInfo&) = default;

private:
    Color groundColor;
    Color skyColor;
};

}  // namespace Common
