#pragma once
// The windows of the boost kinds, each with its template at its type's path, and the opener the boosts
// controller calls to show them.

#include <string_view>

#include "ui/modals/boost_modal.h"

namespace UI::Modals {

class BoostIncomeRateModal : public engine::Cloneable<BoostIncomeRateModal, BoostModal<BoostIncomeRateModal, Data::Boosts::IncomeRate>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BoostIncomeRateModal";
    static constexpr std::string_view BoostTypeName = "Data.Boosts.IncomeRate";

protected:
    void InitTexts(const Data::Boosts::IncomeRate& boost) override;
};

class BoostPassiveIncomeModal
    : public engine::Cloneable<BoostPassiveIncomeModal, BoostModal<BoostPassiveIncomeModal, Data::Boosts::PassiveIncome>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BoostPassiveIncomeModal";
    static constexpr std::string_view BoostTypeName = "Data.Boosts.PassiveIncome";

protected:
    void InitTexts(const Data::Boosts::PassiveIncome& boost) override;
};

class BoostMoneyHardModal : public engine::Cloneable<BoostMoneyHardModal, BoostModal<BoostMoneyHardModal, Data::Boosts::MoneyHard>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BoostMoneyHardModal";
    static constexpr std::string_view BoostTypeName = "Data.Boosts.MoneyHard";

protected:
    void InitTexts(const Data::Boosts::MoneyHard& boost) override;
};

struct BoostModals {
    // Lets the boosts controller open these windows; also shows the advert layer's messages.
    static void Register();
};

}  // namespace UI::Modals
