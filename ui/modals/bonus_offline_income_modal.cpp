/*
 * Two bonus windows built on BonusModal. The offline income window is shared: a second Show
 * refreshes the one already open, and income that is not verified is displayed but not paid. The
 * new building window is made afresh for each call. Both override ReceiveBonus to settle their own
 * record before the base class adds the money.
 */
#include "ui/modals/bonus_offline_income_modal.h"

#include "data/building_balance.h"
#include "data/upgradable_value.h"

namespace UI::Modals {
namespace {

// Null once the window is destroyed, which Show takes as a sign to make a new one.
engine::Ref<BonusOfflineIncomeModal>& Instance() {
    static engine::Ref<BonusOfflineIncomeModal> instance;
    return instance;
}

}  // namespace

BonusOfflineIncomeModal* BonusOfflineIncomeModal::Current() {
    return Instance().Get();
}

// Returns null when there is no income or no window could be made.
BonusOfflineIncomeModal* BonusOfflineIncomeModal::Show(const Gameplay::IncomeController::OfflineIncomeInfo& income) {
    if (!income.IsAny()) return nullptr;
    BonusOfflineIncomeModal* modal = Instance().Get();
    if (!modal) {
        modal = Instantiate();
        if (!modal) return nullptr;
        Instance() = modal;
    }
    // Verified income always replaces what is shown, while unverified income replaces only
    // unverified, so a late unverified figure cannot push out one that can be paid.
    if (income.IsVerified || !modal->offlineIncome.IsVerified) modal->offlineIncome = income;
    const auto& shown = modal->offlineIncome;
    modal->Init(shown.Amount);
    modal->payout.SetCanPay(shown.IsVerified);
    double bank = 0;
    if (Data::Balance* balance = Data::Balance::Instance()) {
        int level = Data::Progress::Instance() ? Data::Progress::Instance()->BankTimeLevel() : 0;
        // The bank time at the player's level is the bar's full length: a bank of 8 and a duration
        // of 2 fill a quarter.
        bank = balance->BankTime().GetValue(level);
    }
    using Common::Extensions::ToTime;
    Common::UI::SetTextIf(modal->timeCur, ToTime(shown.Duration, false, 1));
    Common::UI::SetTextIf(modal->timeMax, ToTime(bank, false, 1));
    if (auto* slider = modal->timeProgress.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(bank));
        slider->SetValue(static_cast<float>(shown.Duration));
    }
    modal->UpdateSyncItemsView(shown.IsVerified);
    // Shown for income that is verified, but not by the host.
    for (auto& item : modal->deviceClockItems) Common::UI::SetShownIf(item, shown.IsVerified && !shown.IsVerifiedByHost);
    return modal;
}

BonusOfflineIncomeModal* BonusOfflineIncomeModal::Show() {
    Gameplay::IncomeController* income = Gameplay::IncomeController::Instance();
    return income ? Show(income->OfflineIncome()) : nullptr;
}

void BonusOfflineIncomeModal::UpdateSyncItemsView(bool isOnline) {
    for (auto& item : onlineOnlyItems) Common::UI::SetShownIf(item, isOnline);
    for (auto& item : offlineOnlyItems) Common::UI::SetShownIf(item, !isOnline);
    Common::UI::SetTextIf(closeHint, Movrelle::Localizator::ToLocalized(isOnline ? onlineHintTextID : offlineHintTextID));
}

bool BonusOfflineIncomeModal::ReceiveBonus(double amount) {
    // Unverified: nothing is paid and the income stays pending until trusted time vouches for it.
    if (!offlineIncome.IsVerified) return false;
    if (Gameplay::IncomeController* income = Gameplay::IncomeController::Instance()) income->MarkOfflineIncomeReceived();
    return BonusModal::ReceiveBonus(amount);
}

void BonusOfflineIncomeModal::OnDestroy() {
    // Clears the shared reference only if it still points to this window, so a newer one is not
    // forgotten.
    if (Instance().Get() == this) Instance() = nullptr;
    BonusModal::OnDestroy();
}

BonusNewBuildingModal* BonusNewBuildingModal::Show(const std::string& newBuildingName) {
    BonusNewBuildingModal* modal = Instantiate();
    if (!modal) return nullptr;
    // Reinit looks the bonus up by this name, so it is set first.
    modal->buildingName = newBuildingName;
    modal->Reinit();
    // Once more next frame: the balance then reflects the building just taken.
    modal->StartRoutine(modal->ReinitNextFrame());
    return modal;
}

void BonusNewBuildingModal::Reinit() {
    Data::Balance* balance = Data::Balance::Instance();
    Init(balance ? (*balance)[buildingName].StartBonusSoft() : 0);
}

engine::Routine BonusNewBuildingModal::ReinitNextFrame() {
    co_await engine::NextFrame{};
    Reinit();
}

bool BonusNewBuildingModal::ReceiveBonus(double amount) {
    // The entry goes before the base class pays and saves, so that save comes after both changes.
    if (Data::Progress* progress = Data::Progress::Instance()) progress->RemoveNewBuildingBonus(buildingName);
    return BonusModal::ReceiveBonus(amount);
}

}  // namespace UI::Modals
