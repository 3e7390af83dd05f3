#include "ui/new_buildings/building_icons.h"

#include <map>

#include "engine/fresh_static.h"
#include "data/buildings.h"
#include "engine/engine.h"
#include "engine/ui/textures.h"

namespace UI {
namespace {

struct Store {
    BuildingIcons::Painter painter;
    std::map<std::string, engine::ui::TextureId, std::less<>> painted;
    int paintedCount = 0;
};

// The textures outlive an engine; the painter and the cache of a test's engine do not.
Store& Icons() { return engine::FreshStatic<Store>(); }

}  // namespace

void BuildingIcons::SetPainter(Painter painter) {
    Icons().painter = std::move(painter);
    Icons().painted.clear();
}

engine::ui::TextureId BuildingIcons::Texture(std::string_view iconPath) {
    Store& store = Icons();
    if (iconPath.empty()) return 0;
    auto it = store.painted.find(iconPath);
    if (it != store.painted.end() && engine::ui::Textures::Get(it->second)) return it->second;
    if (!store.painter) return 0;
    const engine::ui::TextureId id = store.painter(iconPath);
    ++store.paintedCount;
    // A path that cannot be painted is remembered as such, so it is not tried every frame.
    store.painted[std::string(iconPath)] = id;
    return id;
}

engine::ui::TextureId BuildingIcons::ForBuilding(std::string_view buildingName) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[buildingName] : nullptr;
    return info ? Texture(info->Icon()) : 0;
}

bool BuildingIcons::Apply(engine::ui::Image& image, std::string_view buildingName) {
    const engine::ui::TextureId id = ForBuilding(buildingName);
    if (!id) return false;
    image.SetSprite(engine::ui::Sprite::Of(id));
    image.color = engine::Color{1, 1, 1, image.color.a};
    return true;
}

int BuildingIcons::PaintedCount() { return Icons().paintedCount; }

}  // namespace UI
