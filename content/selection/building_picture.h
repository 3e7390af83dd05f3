#pragma once
// A landmark's picture for the UI, drawn from the landmark itself: every piece of its data file as
// the finished building shows it (the piece's model, where and how big the piece stands, its
// element's colour), lit by a soft sun from the upper left and seen from the front and a little
// above, with a soft shadow on the ground and a clear background. The drawing is done on the CPU,
// so it works the same headless and in a window; each picture is drawn once and kept (UI::BuildingIcons).

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/landmarks/piece_data.h"
#include "data/buildings.h"
#include "engine/assets.h"
#include "engine/ui/ui_vertex.h"

namespace content::selection {

class BuildingPicture {
public:
    static constexpr int size = 256;

    // RGBA pixels, rows top to bottom, `side` × `side`.
    static std::vector<uint8_t> Paint(const engine::Assets& assets, const Data::Buildings::BuildingInfo& info,
                                      const std::vector<landmarks::PieceData>& pieces, int side = size);
    // The painter behind UI::BuildingIcons: the picture of the catalogue building with that icon path,
    // as a UI texture; 0 for a path no building has.
    static engine::ui::TextureId ForIcon(std::string_view iconPath);
    // Makes the building pictures available to the UI.
    static void Register();
};

}  // namespace content::selection
