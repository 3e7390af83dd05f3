#pragma once
// The building catalogue: every landmark in catalogue order, each with its elements, their colours and
// step counts, its icon and its environment colours.
//
// Include this header only: it pulls in the nested record (building_info.h).

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton_scriptable_object.h"

namespace Data {

class Buildings : public Movrelle::Helpers::Singletons::SingletonScriptableObject<Buildings> {
public:
    static constexpr std::string_view FullTypeName = "Data.Buildings";
    class BuildingInfo;

    Buildings();
    ~Buildings();

    // The authored list, in catalogue order. Look-ups see it after OnEnable.
    void SetBuildings(std::vector<BuildingInfo> list);
    // The asset's enable hook: indexes the buildings by name (the first of equal names wins) and
    // initialises each one.
    void OnEnable() override;

    std::span<const BuildingInfo> All() const;
    // The building of that name, or null when the catalogue does not list it.
    const BuildingInfo* operator[](std::string_view name) const;

private:
    std::vector<BuildingInfo> buildings;
    std::map<std::string, size_t, std::less<>> namedBuildings;
};

}  // namespace Data

#include "data/building_info.h"
