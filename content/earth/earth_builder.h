#pragma once
// Assembles the globe of the "Earth" scene: the Earth with its world map, a sky and soft light, one
// slot per landmark of the catalogue at the landmark's latitude and longitude (a flag until it is
// finished, then the landmark in miniature), the orbit camera and the touch surface under the UI.
//
// Taps on the surface go to the slot picker (the click ray, forgiving a finger's width), drags to the
// orbit camera, the wheel and pinches to the field of view. The next slot to build pulses under a name
// plate (NextSlotGuide).

#include <string>

#include "engine/scene.h"
#include "engine/scene_object.h"

namespace content::earth {

class EarthBuilder {
public:
    // Globe radius is 1; slots stand on its surface.
    static constexpr float slotScale = 0.09f;
    // Slots closer than this on the globe are moved apart (a flag and its pad are about 3 degrees wide).
    static constexpr float minSlotDegrees = 7.0f;

    // The world map the scene reads (EarthPicture::FindPicture() unless changed).
    static std::string picturePath;

    // `canvas` is the scene's UI canvas; the touch surface goes under it, as its first child.
    static void Build(engine::Scene& scene, engine::SceneObject& canvas);
};

}  // namespace content::earth
