/*
 * Builds the texts of the boost kinds and decides whether each has something to give. Income
 * boosts ask the income controller, hard money looks at its own amount, and the wheel asks the
 * boosts behind its prizes, found through BoostsController. Without a controller instance an
 * amount is 0 and a prize's boost is null.
 */
#include "economy/boost_kinds.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "framework/extensions.h"
#include "framework/text_format.h"

namespace Data::Boosts {
namespace {

std::string Fixed0(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The shortest text that reads back as the same number ("100", "2.5").
std::string DefaultText(double value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string IncomeRate::ModalTitle() const { return Boost::ModalTitle() + " x" + Fixed0(rate); }
std::string IncomeRate::ModalBody() const { return Common::Extensions::ToTime(duration, false, 0); }

double PassiveIncome::MoneySoftAmount() const {
    if (!Gameplay::IncomeController::IsInstanced()) return 0;
    return Gameplay::IncomeController::Instance()->GetIncomeForDuration(duration, isOffline);
}

double PassiveIncome::MoneySoftAmountDelivered() const {
    if (!Gameplay::IncomeController::IsInstanced()) return 0;
    const Gameplay::IncomeController& income = *Gameplay::IncomeController::Instance();
    // The starter income acts as a floor: an income share of 20 against a starter share of 50 pays
    // 50.
    return std::max(income.GetIncomeForDuration(duration, isOffline), income.GetStarterIncomeForDuration(duration, isOffline));
}

Boost::Unavailability PassiveIncome::WhyUnavailable() const {
    // Written as a negated comparison so that NaN counts as no income too. The amount tested next
    // is the plain share, without the starter floor.
    if (!(Gameplay::IncomeController::BaseIncome() > 0)) return Unavailability::NoIncome;
    return MoneySoftAmount() >= 1 ? Unavailability::None : Unavailability::NothingToGive;
}

Boost::Unavailability IncomeRate::WhyUnavailable() const {
    // The data is checked before the income, so a rate of 1 or a zero duration reports
    // NothingToGive even when nothing is built yet.
    if (!(rate > 1) || !(duration > 0)) return Unavailability::NothingToGive;
    return Gameplay::IncomeController::BaseIncome() > 0 ? Unavailability::None : Unavailability::NoIncome;
}

Boost::Unavailability MoneyHard::WhyUnavailable() const {
    return amount >= 1 ? Unavailability::None : Unavailability::NothingToGive;
}

Boost::Unavailability Roulette::WhyUnavailable() const {
    Unavailability why = Unavailability::NothingToGive;  // a wheel without a prize to land on
    for (const Prize& prize : prizes) {
        if (prize.OutcomesCount() <= 0) continue;
        // A prize of a kind the wheel cannot show is reported when the wheel lays it out.
        const Boost* boost = prize.GetBoost();
        const Unavailability prizeWhy = boost ? boost->WhyUnavailable() : Unavailability::None;
        // One unavailable prize withholds the whole wheel, with that prize's reason, since a spin
        // could land on it. Prizes without outcomes were skipped above, and a wheel with only
        // those stays NothingToGive.
        if (prizeWhy != Unavailability::None) return prizeWhy;
        why = Unavailability::None;
    }
    return why;
}

std::string PassiveIncome::ButtonTitle() const { return Common::Extensions::ToTime(duration, false, 0); }
// What the boost pays when taken: an offer that would pay nothing is not shown at all.
std::string PassiveIncome::ButtonHint() const { return Common::Extensions::ToPostfixNotation(MoneySoftAmountDelivered(), false); }
std::string PassiveIncome::ModalHint() const {
    return Common::FormatText(Boost::ModalHint(), Common::Extensions::ToTime(duration, false, 0));
}

std::string MoneyHard::TypeName() const {
    // A promo gets text keys of its own: promoName "Sale" and amount 100 give "MoneyHardSale100".
    return isPromo ? std::string("MoneyHard") + promoName + DefaultText(amount) : std::string("MoneyHard");
}
std::string MoneyHard::ButtonTitle() const { return Fixed0(amount); }

const Boost* Roulette::Prize::GetBoost() const {
    const Boost* found = nullptr;
    if (Gameplay::BoostsController::IsInstanced()) Gameplay::BoostsController::Instance()->TryGet(boost, found);
    return found;
}

}  // namespace Data::Boosts
