/*
 * Turns an unavailability reason into display text through its localisation key; None returns
 * empty before any lookup.
 */
#include "ui/boosts/boost_availability.h"

#include "framework/extensions.h"
#include "framework/localizator.h"

namespace UI::Boosts {

std::string UnavailableReason(Unavailability why) {
    if (why == Unavailability::None) return {};
    return Common::Extensions::FirstCapitalized(Movrelle::Localizator::ToLocalized(UnavailableReasonKey(why)));
}

}  // namespace UI::Boosts
