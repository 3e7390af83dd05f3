/*
 * Gives a prize its short wheel text according to its concrete boost type, and draws a prize index
 * by passing the outcome counts to PrizeDraw.
 */
#include "ui/roulette/roulette_prizes.h"

#include <charconv>
#include <vector>

#include "engine/log.h"
#include "framework/extensions.h"
#include "ui/roulette/prize_draw.h"

namespace UI::Modals {
namespace {

// The shortest text that reads back as the same number ("2", "1.5").
template <class Number>
std::string Shortest(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<std::string> RoulettePrizes::Text(const Data::Boosts::Boost* prizeBoost) {
    using namespace Data::Boosts;
    // A dynamic_cast of a null pointer gives null, so a missing boost falls through all the kinds
    // to the error below and is logged as "(none)".
    if (auto* passive = dynamic_cast<const PassiveIncome*>(prizeBoost)) {
        if (passive->IsTimeMachine()) return Common::Extensions::ToTime(passive->Duration(), false, 0);
        return Common::Extensions::ToPostfixNotation(passive->MoneySoftAmountDelivered(), false);
    }
    if (auto* rate = dynamic_cast<const IncomeRate*>(prizeBoost)) return "x" + Shortest(rate->Rate());
    if (auto* hard = dynamic_cast<const MoneyHard*>(prizeBoost)) return Shortest(hard->Amount());
    engine::Log::Error("Prize " + (prizeBoost ? prizeBoost->Name() : std::string("(none)")) + " is not implemented.");
    return std::nullopt;
}

int RoulettePrizes::Roll(const Data::Boosts::Roulette& roulette, std::mt19937& random) {
    std::vector<int> weights;
    weights.reserve(roulette.Prizes().size());
    // The weights keep the order of Prizes(), so the drawn index points into that list.
    for (const auto& prize : roulette.Prizes()) weights.push_back(prize.OutcomesCount());
    return PrizeDraw::Roll(weights, random);
}

}  // namespace UI::Modals
