#pragma once
// The globe's surface picture: a world map in the equirectangular projection (longitude -180..180
// across, north at the top), stylised for the game and halved to the size the globe is seen at. When
// the file cannot be read, a plain globe of two colours (sea, and ice towards the poles) stands in.
//
// The map is NASA's Visible Earth (public domain): the copy a package of the game ships beside it
// (share/landmarks/earth.jpg next to the program's bin folder, as in the Flatpak), else the one Debian's
// xplanet-images package installs.

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace content::earth {

class EarthPicture {
public:
    static constexpr const char* defaultPath = "/usr/share/xplanet/images/earth.jpg";
    // The copy a package ships beside the program when there is one, else defaultPath.
    static std::string FindPicture();

    // The picture, read once per run and path; the plain globe (logged) when the file is unusable.
    // `fromFile` tells which one it is.
    static std::shared_ptr<engine::Texture> Load(const std::string& path = defaultPath, bool* fromFile = nullptr);
    static std::shared_ptr<engine::Texture> PlainGlobe();

    // Latitude beyond which the plain globe shows ice, degrees.
    static constexpr float plainIceLatitude = 70;
};

}  // namespace content::earth
