/*
 * Holds the building list and finds entries by name through stored positions, which fit only the
 * list they were built from.
 */
#include "data/buildings.h"

namespace Data {

Buildings::Buildings() = default;
Buildings::~Buildings() = default;

void Buildings::SetBuildings(std::vector<BuildingInfo> list) {
    buildings = std::move(list);
    // Old positions could lie past the end of the new list.
    namedBuildings.clear();
}

void Buildings::OnEnable() {
    namedBuildings.clear();
    for (size_t i = 0; i < buildings.size(); ++i) {
        namedBuildings.emplace(buildings[i].Name(), i);
        buildings[i].Init();
    }
}

std::span<const Buildings::BuildingInfo> Buildings::All() const { return buildings; }

const Buildings::BuildingInfo* Buildings::operator[](std::string_view name) const {
    auto it = namedBuildings.find(name);
    return it == namedBuildings.end() ? nullptr : &buildings[it->second];
}

}  // namespace Data
