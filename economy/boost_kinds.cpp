#include "economy/boost_kinds.h"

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

std::string PassiveIncome::ButtonTitle() const { return Common::Extensions::ToTime(duration, false, 0); }
std::string PassiveIncome::ButtonHint() const { return Common::Extensions::ToPostfixNotation(MoneySoftAmount(), false); }
std::string PassiveIncome::ModalHint() const {
    return Common::FormatText(Boost::ModalHint(), Common::Extensions::ToTime(duration, false, 0));
}

std::string MoneyHard::TypeName() const {
    return isPromo ? std::string("MoneyHard") + promoName + DefaultText(amount) : std::string("MoneyHard");
}
std::string MoneyHard::ButtonTitle() const { return Fixed0(amount); }

const Boost* Roulette::Prize::GetBoost() const {
    const Boost* found = nullptr;
    if (Gameplay::BoostsController::IsInstanced()) Gameplay::BoostsController::Instance()->TryGet(boost, found);
    return found;
}

}  // namespace Data::Boosts
