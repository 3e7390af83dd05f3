/*
 * Finds a building's element entry through a map from definition to list position, which stays
 * empty until Init has filled it.
 */
#include "data/buildings.h"

namespace Data {

void Buildings::BuildingInfo::Init() {
    namedElements.clear();
    for (size_t i = 0; i < elements.size(); ++i) namedElements.emplace(elements[i].Element(), i);
}

const Buildings::BuildingInfo::ElementInfo* Buildings::BuildingInfo::operator[](const Data::Element* element) const {
    auto it = namedElements.find(element);
    return it == namedElements.end() ? nullptr : &elements[it->second];
}

}  // namespace Data
