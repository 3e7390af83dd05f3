#pragma once
// The buildings' pictures for the UI, by catalogue icon path ("Icons/Buildings/EiffelTower"). The
// content supplies the painter (it draws the landmark from its own pieces); each picture is painted
// once, on first use, and kept for the run. Without a painter, or for a path it cannot paint, an
// image keeps a plain tile.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/ui_vertex.h"

namespace UI {

class BuildingIcons {
public:
    // Paints the picture of an icon path; 0 when it cannot.
    using Painter = std::function<engine::ui::TextureId(std::string_view iconPath)>;

    static void SetPainter(Painter painter);
    // The picture of an icon path, painted on first use; 0 when there is none.
    static engine::ui::TextureId Texture(std::string_view iconPath);
    // The picture of a building of the catalogue; 0 for an unknown building.
    static engine::ui::TextureId ForBuilding(std::string_view buildingName);
    // Shows a building's picture on an image, untinted; false (the image unchanged) without one.
    static bool Apply(engine::ui::Image& image, std::string_view buildingName);
    // How many pictures were painted in this run (each at most once).
    static int PaintedCount();
};

}  // namespace UI
