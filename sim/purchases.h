#pragma once
// What the scripted player buys, each through the game's own purchase rule and upgrade tracks, so that
// the simulator pays what the game charges: steps as an element row's buy button does (placed straight
// into the progress, as there is no building to lay them on), levels as the upgrade rows do.

#include <string>

namespace Data {
class Element;
class Progress;
}  // namespace Data

namespace Sim {

// `count` steps of the element, no more than it has left; true when any were placed.
bool BuySteps(Data::Progress& progress, const std::string& buildingName, const Data::Element* element, int count);
// One level of the element's income.
bool BuyElementLevel(const std::string& buildingName, const Data::Element* element);
// One level of the tap reward.
bool BuyTapReward(const std::string& buildingName);

}  // namespace Sim
