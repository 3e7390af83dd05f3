#pragma once
// The globe's surface picture: a world map in the equirectangular projection (longitude -180..180
// across, north at the top), stylised for the game and halved to the size the globe is seen at. When
// the file cannot be read, a plain globe of two colours (sea, and ice towards the poles) stands in.
//
// The map is NASA's Visible Earth, as Debian's xplanet-images package installs it.

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace content::earth {

class EarthPicture {
public:
    static constexpr const char* defaultPath = "/usr/share/xplanet/images/earth.jpg";

    // The picture, read once per run and path; the plain globe (logged) when the file is unusable.
    // `fromFile` tells which one it is.
    static std::shared_ptr<engine::Texture> Load(const std::string& path = defaultPath, bool* fromFile = nullptr);
    static std::shared_ptr<engine::Texture> PlainGlobe();

    // Latitude beyond which the plain globe shows ice, degrees.
    static constexpr float plainIceLatitude = 70;
};

}  // namespace content::earth
