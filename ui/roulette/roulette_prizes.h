#pragma once
// The prize wheel's prizes: the text a prize shows on the wheel and the draw among them by weight.

#include <optional>
#include <random>
#include <string>

#include "economy/boost_kinds.h"

namespace UI::Modals {

struct RoulettePrizes {
    // "x2" for an income rate, "50" for hard money, the duration of a time machine, otherwise the soft
    // money it pays. A kind the wheel cannot show logs "Prize {0} is not implemented." and gives none.
    static std::optional<std::string> Text(const Data::Boosts::Boost* prizeBoost);
    // The index of the drawn prize of roulette; -1 when it has no prizes.
    static int Roll(const Data::Boosts::Roulette& roulette, std::mt19937& random);
};

}  // namespace UI::Modals
