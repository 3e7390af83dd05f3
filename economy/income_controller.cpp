#include "economy/income_controller.h"

#include <algorithm>
#include <cstdio>

#include "data/balance.h"
#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "economy/boost_kinds.h"
#include "engine/log.h"
#include "engine/time.h"
#include "framework/extensions.h"
#include "framework/wait_for.h"

namespace Gameplay {

std::string IncomeController::OfflineIncomeInfo::ToString() const {
    char hours[64];
    std::snprintf(hours, sizeof hours, "%.2f", Duration / 3600);
    return "(" + Common::Extensions::ToPostfixNotation(Amount, false) + " / " + hours + "h [" +
           (IsVerified ? "True" : "False") + "])";
}

bool IncomeController::IsProgressReady() {
    return Data::Progress::IsInstanced() && Common::InitFramework::IsInitialized(Data::Progress::Instance());
}

double IncomeController::ElementSum() {
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Balance* balance = Data::Balance::Instance();
    if (!progress || !balance) return 0;
    double sum = 0;
    for (const auto& owned : progress->OwnedBuildings()) {
        const auto& building = (*balance)[owned.name];
        for (const Data::Element* element : progress->GetElements(owned.name)) {
            const double profit = building[element].Profit().GetValue(progress->GetElementLevel(owned.name, element));
            sum += profit * progress->GetElementStep(owned.name, element);
        }
    }
    return sum;
}

void IncomeController::Init() {
    if (Common::InitFramework::IsInitialized(this)) return;
    if (Data::Progress* progress = Data::Progress::Instance()) {
        progress->OnTemporalBoostsChanged.Add(this, [this](const Data::Progress::BoostQueue& q) { OnTemporalBoostsChanged(q); });
        OnTemporalBoostsChanged(progress->TemporalBoosts());
    }
    StartIncomeSession();
    Common::InitFramework::SetInitialized(this);
}

void IncomeController::StartIncomeSession() {
    UpdateOfflineIncome();
    StopIncomeRoutine();
    if (IsActiveAndEnabled()) incomeRoutine = StartRoutine(IncomeRoutine());
}

void IncomeController::StopIncomeRoutine() {
    incomeRoutine.Stop();
    incomeRoutine = {};
}

void IncomeController::OnTemporalBoostsChanged(const std::vector<Data::Progress::TemporalBoostInfo>& boosts) {
    const double now = Common::SyncTime::SyncedTime();
    double rate = 1;
    BoostsController* boostsController = BoostsController::IsInstanced() ? BoostsController::Instance() : nullptr;
    for (const auto& info : boosts) {
        // A boost counts from the moment it starts: one just added starts now.
        const bool running = info.startTime <= now && now < info.expireTime;
        if (!running || !boostsController) continue;
        const Data::Boosts::IncomeRate* boost = nullptr;
        if (boostsController->TryGet<Data::Boosts::IncomeRate>(info.name, boost)) rate *= boost->Rate();
    }
    incomeRate = rate;
}

engine::Routine IncomeController::IncomeRoutine() {
    while (!IsProgressReady()) co_await engine::NextFrame();
    const double rest = lastPaymentTime + 1 - engine::Time::GameTime();
    if (rest > 0) co_await engine::WaitSeconds(rest);
    while (true) {
        // The boosted sum: what the income display promises per second is what arrives.
        Data::Progress::Instance()->AddMoney(Common::Currency::Soft, ElementSum() * incomeRate);
        lastPaymentTime = engine::Time::GameTime();
        if (!offlineIncome.IsAny() && Common::SyncTime::IsSynced())
            Data::Progress::Instance()->SetOfflineIncomeStartTime(Common::SyncTime::SyncedTime());
        co_await Movrelle::Helpers::WaitFor::Second;
    }
}

void IncomeController::UpdateOfflineIncome() {
    if (!IsProgressReady()) return;
    Data::Progress* progress = Data::Progress::Instance();
    offlineIncome = {};
    offlineIncome.CalculationTime = Common::SyncTime::SyncedTime();
    offlineIncome.Duration = offlineIncome.CalculationTime - progress->OfflineIncomeStartTime();
    offlineIncome.IsVerified = Common::SyncTime::IsSynced();
    if (!(offlineIncome.Duration >= offlineIgnoreDuration)) {  // also a clock that went back
        offlineIncome.Duration = 0;
    } else {
        const Data::Balance* balance = Data::Balance::Instance();
        const double bankTime = balance ? balance->BankTime().GetValue(progress->BankTimeLevel()) : 0;
        offlineIncome.Duration = std::min(offlineIncome.Duration, bankTime);
        offlineIncome.Amount = GetIncomeForDuration(offlineIncome.Duration, true);
        if (offlineIncome.Amount < 1) offlineIncome.Amount = 0;
    }
    engine::Log::Info("Offline income is " + offlineIncome.ToString());
    if (!offlineIncome.IsVerified) {
        // Only the device clock vouches for this absence, and the player may have moved it: nothing is
        // offered and the offline clock stays where it was until trusted time answers and the
        // calculation is redone. (Offered now, a clock moved forward would pay a full bank; restarted
        // now, a clock moved back would start the absence a day early.)
        if (syncListener == 0)
            syncListener = Common::SyncTime::OnSync().Add(this, [this](double time) { UpdateOfflineIncomeOnceAtTimeSync(time); });
        return;
    }
    if (offlineIncome.IsAny())
        OnOfflineIncomeChanged.Raise(offlineIncome);
    else
        MarkOfflineIncomeReceived();
}

void IncomeController::UpdateOfflineIncomeOnceAtTimeSync(double) {
    Common::SyncTime::OnSync().Remove(syncListener);
    syncListener = 0;
    UpdateOfflineIncome();
}

void IncomeController::MarkOfflineIncomeReceived() {
    offlineIncome.Amount = 0;
    offlineIncome.Duration = 0;
    offlineIncome.IsVerified = true;
    if (Common::SyncTime::IsSynced()) offlineIncome.CalculationTime = Common::SyncTime::SyncedTime();
    if (IsProgressReady()) Data::Progress::Instance()->SetOfflineIncomeStartTime(offlineIncome.CalculationTime);
    OnOfflineIncomeChanged.Raise(offlineIncome);
}

double IncomeController::GetIncomeForDuration(double duration, bool offline) const {
    return ApplyRate(ElementSum() * duration, offline);
}

double IncomeController::ApplyRate(double income, bool offline) const {
    if (offline) {
        const Data::Balance* balance = Data::Balance::Instance();
        income *= balance ? balance->BankRate() : 0;
    } else {
        income *= incomeRate;
    }
    return income;
}

double IncomeController::GetStarterIncomeForDuration(double duration, bool offline) const {
    return ApplyRate(StarterIncome() * duration, offline);
}

double IncomeController::StarterIncome() {
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Balance* balance = Data::Balance::Instance();
    if (!progress || !balance || progress->OwnedBuildings().empty()) return 0;
    const std::string& newest = progress->OwnedBuildings().back().name;
    double least = 0;
    // The balance lists every element of the landmark; the progress only those with steps.
    for (const auto& element : (*balance)[newest].Elements()) {
        const double profit = element->Profit().GetValue(progress->GetElementLevel(newest, element->Element()));
        if (profit > 0 && (least == 0 || profit < least)) least = profit;
    }
    return least;
}

double IncomeController::ApplyIncrementIncome(double rate) {
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Balance* balance = Data::Balance::Instance();
    if (!progress || !balance) return 0;
    int level = progress->MoneySoftIncrementLevel();
    const double value = balance->GetMoneySoftIncrement(progress->OwnedBuildings(), level).GetValue(level);
    const double amount = value * incomeRate * rate;
    progress->AddMoney(Common::Currency::Soft, amount);
    OnIncrementIncome.Raise();
    return amount;
}

void IncomeController::StartOfflineIgnoreCooldown() {
    offlineIgnoreDuration = offlineIgnoreDurationMax;
    ignoreCooldownRoutine.Stop();
    if (IsActiveAndEnabled()) ignoreCooldownRoutine = StartRoutine(IgnoreCooldownRoutine());
}

void IncomeController::StopOfflineIgnoreCulldown() { offlineIgnoreDuration = offlineIgnoreDurationMin; }

engine::Routine IncomeController::IgnoreCooldownRoutine() {
    co_await engine::WaitSeconds(offlineIgnoreCooldown);
    StopOfflineIgnoreCulldown();
}

void IncomeController::OnAppPause(bool paused) {
    if (!paused) {
        StartIncomeSession();
        return;
    }
    StopIncomeRoutine();
    if (IsProgressReady() && !offlineIncome.IsAny() && Common::SyncTime::IsSynced())
        Data::Progress::Instance()->SetOfflineIncomeStartTime(Common::SyncTime::SyncedTime());
}

void IncomeController::OnAppFocus(bool focused) { OnAppPause(!focused); }

}  // namespace Gameplay
