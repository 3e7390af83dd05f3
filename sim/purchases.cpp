/*
 * Carries out single purchases for the simulator and answers whether each went through, which is
 * what ends the player's buying loop. Steps go through the shared purchase rule with a callback
 * that does the placing; levels go through a short-lived upgrade track paid in soft money.
 */
#include "sim/purchases.h"

#include <algorithm>

#include "data/buildings.h"
#include "data/progress.h"
#include "economy/purchase.h"
#include "economy/upgrades/upgrade_track.h"

namespace Sim {

// False without a catalogue, for a building it does not hold, or for an element that building
// lacks; nothing is bought then.
bool BuySteps(Data::Progress& progress, const std::string& buildingName, const Data::Element* element, int count) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[buildingName] : nullptr;
    const auto* entry = info ? (*info)[element] : nullptr;
    if (!entry) return false;
    // As the building does: each step goes to a piece still missing one, and what has no piece is not placed.
    const auto place = [&](int asked) {
        // With 10 steps in all, 8 built and 5 asked for, 2 are placed. The lower bound 0 covers an
        // element already at or past its count; `asked` must not be negative, as clamp needs
        // ordered bounds.
        const int placed = std::clamp(entry->Count() - progress.GetElementStep(buildingName, element), 0, asked);
        if (placed > 0) progress.AddElementSteps(buildingName, element, placed);
        return placed;
    };
    const auto report = Gameplay::Purchase::BuySteps(progress, buildingName, element, count, place);
    return report && report->placed > 0;
}

bool BuyElementLevel(const std::string& buildingName, const Data::Element* element) {
    return Gameplay::UpgradeTrack(buildingName, element).TryBuySoft();
}

bool BuyTapReward(const std::string& buildingName) {
    return Gameplay::UpgradeTrack(Gameplay::UpgradeEntity::MoneySoftIncrement, buildingName).TryBuySoft();
}

}  // namespace Sim
