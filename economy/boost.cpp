/*
 * Holds what the boost kinds share: capitalised localised texts and the tidying of advert
 * cooldowns.
 */
#include "economy/boost.h"

#include <algorithm>

#include "framework/extensions.h"
#include "framework/localizator.h"

namespace Data::Boosts {

std::string Boost::Localized(const std::string& key) {
    return Common::Extensions::FirstCapitalized(Movrelle::Localizator::ToLocalized(key));
}

void Boost::Validate() {
    if (category == Category::Free) {
        if (adsCooldowns.empty()) adsCooldowns.push_back(0);
    } else if (category != Category::None) {
        // Category None skips both branches: its list stays, with negative entries raised to 0.
        adsCooldowns.clear();
    }
    for (int& cooldown : adsCooldowns) cooldown = std::max(cooldown, 0);
}

}  // namespace Data::Boosts
