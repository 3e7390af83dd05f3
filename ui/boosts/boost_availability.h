#pragma once
// A boost that would give the player nothing now (Income ×2 while nothing earns, the time machine
// before the first piece is built) is shown as not available yet, with the reason, instead of being
// offered. Its button and window re-check now and then, since the reason goes away as the player
// builds.

#include <string>

#include "economy/boost.h"

namespace UI::Boosts {

using Unavailability = Data::Boosts::Boost::Unavailability;

// Seconds between re-checks of an unavailable boost.
inline constexpr float availabilityCheckPeriod = 0.5f;

// The text keys of the "not available yet" label and of each reason.
inline constexpr const char* unavailableTitleKey = "Boost_Unavailable";
inline const char* UnavailableReasonKey(Unavailability why) {
    switch (why) {
    case Unavailability::NoIncome: return "Boost_Unavailable_NoIncome";
    case Unavailability::NothingToGive: return "Boost_Unavailable_NothingToGive";
    case Unavailability::None: break;
    }
    return "";
}
// The localised reason, first letter capitalised; empty for an available boost.
std::string UnavailableReason(Unavailability why);

}  // namespace UI::Boosts
