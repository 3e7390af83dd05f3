/*
 * Builds the save as JSON and writes it through the engine's data folder, the building slots first
 * and the global slot last. A failed building slot stops the work at once, so slots written before
 * it remain and no global slot follows.
 */
#include "tests/common/saved_progress.h"

#include <nlohmann/json.hpp>

#include "data/buildings.h"
#include "engine/data_folder.h"

namespace testing_support {

bool WriteSavedProgress(engine::Engine& engine, const std::vector<OwnedSave>& owned) {
    // A braced list of pairs with string keys becomes a JSON object, while {1000, 10} becomes an
    // array.
    nlohmann::ordered_json global = {{"version", 2},        {"time", 0},      {"offlineIncomeStartTime", 2147483647.0},
                                     {"money", {1000, 10}}, {"bankLevel", 0}, {"moneySoftIncrementLevel", 0}};
    global["ownedBuildings"] = nlohmann::json::array();
    for (const OwnedSave& o : owned) {
        global["ownedBuildings"].push_back({{"name", o.name}, {"slotId", o.slot}});
        const Data::Buildings::BuildingInfo* info = (*Data::Buildings::Instance())[o.name];
        // An unfinished or unknown building is still listed as owned; it just gets no slot file.
        if (!o.complete || !info) continue;
        nlohmann::ordered_json slot = {{"version", 2}, {"time", 0}, {"_elements", nlohmann::json::array()}};
        for (const auto& e : info->EditorElements())
            slot["_elements"].push_back({{"e", e.Element()->Name()}, {"d", {{"step", e.Count()}, {"level", 0}, {"isRewarded", false}}}});
        if (!engine.Data().WriteText(o.name + ".slot", slot.dump())) return false;
    }
    global["temporalBoosts"] = nlohmann::json::array();
    return engine.Data().WriteText("global.slot", global.dump());
}

}  // namespace testing_support
