#pragma once
// Boost definitions from their authored files (content/boosts/<Name>.json):
//
//   {"kind": "IncomeRate", "category": "Free", "icon": "boost_income", "adsCooldowns": [0, 300],
//    "hardPrice": 10, "rate": 2, "duration": 300}
//
// "kind" is one of IncomeRate, PassiveIncome, MoneyHard, Roulette; the other members are the fields of
// that kind (PassiveIncome: isTimeMachine, isOffline, duration; MoneyHard: amount, isPromo, promoName;
// Roulette: prizes [{"outcomesCount": 3, "boost": "IncomeRate"}]). A missing or mistyped member keeps
// its default (and is logged); an unknown kind or a file that is not a JSON object gives no definition.

#include <memory>
#include <string>
#include <string_view>

#include "economy/boost.h"

namespace Data::Boosts {

class BoostLoader {
public:
    // The definition named `name`, validated; null (logged) when the text does not describe one.
    static std::unique_ptr<Boost> Parse(const std::string& name, std::string_view text);
};

}  // namespace Data::Boosts
