#pragma once
// The game's icons, painted once at start-up into small textures (no image files to ship): coins,
// gems, the boosts' pictures and the advert's play sign. Shapes are drawn from distance fields, so the
// edges are smooth at any size.

#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/ui_vertex.h"

namespace Common::UI {

class BoostIcons {
public:
    static constexpr int size = 128;
    // The texture of a named icon ("coin", "gem", "play", "boost_time_machine", ...); unknown names
    // get a plain coin.
    static engine::ui::TextureId Texture(std::string_view name);
    // Shows the icon on image, untinted.
    static void Apply(engine::ui::Image& image, std::string_view name);
};

}  // namespace Common::UI
