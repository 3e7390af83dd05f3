/*
 * Pays soft money once a second while the game runs and works out what the time away has earned.
 * Both start from ElementSum, the income per second without boosts, multiplied by the boost rate
 * in play and by the bank rate when away. A session measures the absence before it starts the
 * paying routine, because that routine moves the offline clock on. An amount due holds that clock
 * still until MarkOfflineIncomeReceived clears it and begins a new absence. While a time host is
 * set but silent, the figure is unverified and is worked out again at the sync.
 */
#include "economy/income_controller.h"

#include <algorithm>
#include <cmath>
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

// The duration is kept in seconds and shown in hours: 5400 gives "1.50h".
std::string IncomeController::OfflineIncomeInfo::ToString() const {
    char hours[64];
    std::snprintf(hours, sizeof hours, "%.2f", Duration / 3600);
    return "(" + Common::Extensions::ToPostfixNotation(Amount, false) + " / " + hours + "h [" +
           (IsVerified ? "True" : "False") + "])";
}

bool IncomeController::IsProgressReady() {
    return Data::Progress::IsInstanced() && Common::InitFramework::IsInitialized(Data::Progress::Instance());
}

// Adds up profit at the element's level times its step over all owned landmarks: a profit of 5 at
// step 3 adds 15 per second. Callers apply the boost or bank rate themselves. Without a progress
// or a balance the income is 0.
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
    // A second run would add the queue listener again and restart the session.
    if (Common::InitFramework::IsInitialized(this)) return;
    if (Data::Progress* progress = Data::Progress::Instance()) {
        progress->OnTemporalBoostsChanged.Add(this, [this](const Data::Progress::BoostQueue& q) { OnTemporalBoostsChanged(q); });
        // The event tells of later changes only, so the rate for boosts already in the queue is
        // set here, before the first payment.
        OnTemporalBoostsChanged(progress->TemporalBoosts());
    }
    StartIncomeSession();
    Common::InitFramework::SetInitialized(this);
}

void IncomeController::StartIncomeSession() {
    UpdateOfflineIncome();
    // Resume and focus can both start a session, and two routines side by side would each pay
    // every second.
    StopIncomeRoutine();
    if (IsActiveAndEnabled()) incomeRoutine = StartRoutine(IncomeRoutine());
}

void IncomeController::StopIncomeRoutine() {
    incomeRoutine.Stop();
    incomeRoutine = {};
}

void IncomeController::OnTemporalBoostsChanged(const std::vector<Data::Progress::TemporalBoostInfo>& boosts) {
    const double now = Common::SyncTime::SyncedTime();
    // Worked out from 1 each time, so a boost that ended needs no undoing. Boosts running together
    // multiply: rates of 2 and 3 give 6.
    double rate = 1;
    BoostsController* boostsController = BoostsController::IsInstanced() ? BoostsController::Instance() : nullptr;
    for (const auto& info : boosts) {
        // A boost counts from the moment it starts: one just added starts now.
        const bool running = info.startTime <= now && now < info.expireTime;
        // Without the boosts controller no definition can be found and the rate stays 1; that
        // controller's CheckTemporals calls this again later.
        if (!running || !boostsController) continue;
        const Data::Boosts::IncomeRate* boost = nullptr;
        if (boostsController->TryGet<Data::Boosts::IncomeRate>(info.name, boost)) rate *= boost->Rate();
    }
    incomeRate = rate;
}

engine::Routine IncomeController::IncomeRoutine() {
    while (!IsProgressReady()) co_await engine::NextFrame();
    // A restarted routine waits out the rest of the second already paid for: last payment at 10.0,
    // restart at 10.3, wait 0.7 s. Otherwise every return to the game would bring an extra
    // payment.
    const double rest = lastPaymentTime + 1 - engine::Time::GameTime();
    if (rest > 0) co_await engine::WaitSeconds(rest);
    while (true) {
        // The boosted sum: what the income display promises per second is what arrives.
        Data::Progress::Instance()->AddMoney(Common::Currency::Soft, ElementSum() * incomeRate);
        lastPaymentTime = engine::Time::GameTime();
        // Moves the offline clock up to the second just paid for, so that it does not count as
        // time away too.
        KeepOfflineClockAtNow();
        co_await Movrelle::Helpers::WaitFor::Second;
    }
}

// False only for a host that is set and has not answered. With no host there is nothing to wait
// for, and the device clock counts.
bool IncomeController::IsTimeVouched() { return Common::SyncTime::IsSynced() || !Common::SyncTime::HasHost(); }

void IncomeController::KeepOfflineClockAtNow() {
    // An amount not yet received is measured again from the same start when a session begins, so
    // moving the start would shrink it.
    if (!IsProgressReady() || offlineIncome.IsAny()) return;
    Data::Progress* progress = Data::Progress::Instance();
    const engine::Device::BootClockReading boot = engine::Device::BootClock();
    if (Common::SyncTime::IsSynced()) {
        progress->SetOfflineIncomeStart(Common::SyncTime::SyncedTime(), boot);
        return;
    }
    // Without the host's word the device clock may have been moved while the game ran, the boot clock
    // cannot have been: the offline clock goes on from where it stood by the time that really passed,
    // so the time played never counts as time away.
    const engine::Device::BootClockReading startBoot = progress->OfflineIncomeStartBoot();
    if (!startBoot.bootId.empty() && startBoot.bootId == boot.bootId) {
        const double passed = boot.seconds - startBoot.seconds;
        // The new start is stored with the new reading, so the next call adds only what passed
        // since this one: start 1000 at reading 50 becomes 1001 at reading 51.
        if (passed > 0) progress->SetOfflineIncomeStart(progress->OfflineIncomeStartTime() + passed, boot);
    } else if (!Common::SyncTime::HasHost()) {
        // After a restart of the machine the two readings cannot be compared. The device clock is
        // used only when no host is set; with a silent host the start stays where it is.
        progress->SetOfflineIncomeStart(Common::SyncTime::SyncedTime(), boot);
    }
}

double IncomeController::MeasureAbsence(const Data::Progress& progress, double now,
                                        const engine::Device::BootClockReading& boot) {
    const double absence = now - progress.OfflineIncomeStartTime();
    const engine::Device::BootClockReading startBoot = progress.OfflineIncomeStartBoot();
    if (startBoot.bootId.empty() || startBoot.bootId != boot.bootId) return absence;
    const double onBootClock = boot.seconds - startBoot.seconds;
    // The smaller measure wins: 36000 s by the clock but 600 s since the stored reading gives 600.
    // A clock moved back keeps its negative absence, which pays nothing later. The negated form
    // also returns the clock's figure when the boot figure is not a number.
    if (!(onBootClock < absence)) return absence;
    if (absence - onBootClock > offlineIgnoreDurationMin) {
        char text[160];
        std::snprintf(text, sizeof text, "Offline income: the boot clock counts %.0f s of the %.0f s away", onBootClock,
                      absence);
        engine::Log::Info(text);
    }
    return onBootClock;
}

void IncomeController::CalculateOfflineIncome(bool started) {
    Data::Progress* progress = Data::Progress::Instance();
    offlineIncome = {};
    offlineIncome.CalculationTime = Common::SyncTime::SyncedTime();
    // Read together with the calculation time, because MarkOfflineIncomeReceived may store the two
    // as the start of the next absence.
    calculationBoot = engine::Device::BootClock();
    offlineIncome.Duration = MeasureAbsence(*progress, offlineIncome.CalculationTime, calculationBoot);
    offlineIncome.IsVerified = IsTimeVouched();
    offlineIncome.IsVerifiedByHost = Common::SyncTime::IsSynced();
    // The negated form also turns away a duration that is not a number. The limit is not fixed:
    // StartOfflineIgnoreCooldown changes it for a while.
    if (!started || !(offlineIncome.Duration >= offlineIgnoreDuration)) {  // also a clock that went back
        offlineIncome.Duration = 0;
        return;
    }
    const Data::Balance* balance = Data::Balance::Instance();
    const double bankTime = balance ? balance->BankTime().GetValue(progress->BankTimeLevel()) : 0;
    // The bank time caps the paid time: 36000 s away with a bank time of 7200 s pays for 7200 s.
    // Without a balance the cap is 0, and so is the amount.
    offlineIncome.Duration = std::min(offlineIncome.Duration, bankTime);
    offlineIncome.Amount = GetIncomeForDuration(offlineIncome.Duration, true);
    if (offlineIncome.Amount < 1) offlineIncome.Amount = 0;
}

void IncomeController::UpdateOfflineIncome() {
    if (!IsProgressReady()) return;
    // A new game's start (a moment in 2038), or one that is no time at all, pays nothing and the offline
    // clock starts now.
    const double start = Data::Progress::Instance()->OfflineIncomeStartTime();
    const bool started = std::isfinite(start) && start < Data::Progress::GlobalSlot::newGameOfflineIncomeStartTime;
    CalculateOfflineIncome(started);
    engine::Log::Info("Offline income is " + offlineIncome.ToString());
    if (!offlineIncome.IsVerified) {
        // The host is set but has not answered: the figure is shown as waiting for it, and is redone once
        // it answers. With nothing due the offline clock keeps its start (the income routine moves it on by
        // the boot clock): restarted from a device clock that was moved back, it would start the absence
        // early.
        if (syncListener == 0)
            syncListener = Common::SyncTime::OnSync().Add(this, [this](double time) { UpdateOfflineIncomeOnceAtTimeSync(time); });
        if (offlineIncome.IsAny()) OnOfflineIncomeChanged.Raise(offlineIncome);
        // A new game goes on to the last branch even while the host is silent: its start in 2038
        // has to give way to a present moment, and it has no absence to lose.
        if (offlineIncome.IsAny() || started) return;
    }
    if (offlineIncome.IsAny())
        OnOfflineIncomeChanged.Raise(offlineIncome);
    else
        MarkOfflineIncomeReceived();
}

void IncomeController::UpdateOfflineIncomeOnceAtTimeSync(double) {
    // Removed before the update, which registers the listener again if the time is still not
    // vouched for; that needs the handle back at 0.
    Common::SyncTime::OnSync().Remove(syncListener);
    syncListener = 0;
    UpdateOfflineIncome();
}

void IncomeController::MarkOfflineIncomeReceived() {
    offlineIncome.Amount = 0;
    offlineIncome.Duration = 0;
    offlineIncome.IsVerified = true;
    offlineIncome.IsVerifiedByHost = Common::SyncTime::IsSynced();
    // With a vouched time the next absence begins now. Otherwise it begins at the calculation,
    // with that moment's boot reading, and KeepOfflineClockAtNow adds the time since then.
    if (IsTimeVouched()) {
        offlineIncome.CalculationTime = Common::SyncTime::SyncedTime();
        calculationBoot = engine::Device::BootClock();
    }
    if (IsProgressReady())
        Data::Progress::Instance()->SetOfflineIncomeStart(offlineIncome.CalculationTime, calculationBoot);
    OnOfflineIncomeChanged.Raise(offlineIncome);
}

// Today's income is taken for the whole duration. At 10 per second, 60 s give 1200 with a boost
// rate of 2, or 300 offline with a bank rate of 0.5.
double IncomeController::GetIncomeForDuration(double duration, bool offline) const {
    return ApplyRate(ElementSum() * duration, offline);
}

// One of the two rates applies, never both: running boosts do not raise offline income. Without a
// balance offline income is 0.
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

// The smallest positive profit among the elements of the last landmark in the owned list: profits
// of 0, 8 and 5 give 5. It is 0 when nothing is owned or no element earns.
double IncomeController::StarterIncome() {
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Balance* balance = Data::Balance::Instance();
    if (!progress || !balance || progress->OwnedBuildings().empty()) return 0;
    const std::string& newest = progress->OwnedBuildings().back().name;
    double least = 0;
    // The balance lists every element of the landmark; the progress only those with steps.
    for (const auto& element : (*balance)[newest].Elements()) {
        const double profit = element->Profit().GetValue(progress->GetElementLevel(newest, element->Element()));
        // A least of 0 means that none was found yet, so the first positive profit is taken
        // whatever its size.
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
    // The running boosts count here as in the payment each second: a value of 4 with a boost rate
    // of 2 and a rate of 1.5 pays 12. The same figure is returned.
    const double amount = value * incomeRate * rate;
    progress->AddMoney(Common::Currency::Soft, amount);
    OnIncrementIncome.Raise();
    return amount;
}

void IncomeController::StartOfflineIgnoreCooldown() {
    offlineIgnoreDuration = offlineIgnoreDurationMax;
    // Calling this again during the cooldown starts the wait from the beginning.
    ignoreCooldownRoutine.Stop();
    if (IsActiveAndEnabled()) ignoreCooldownRoutine = StartRoutine(IgnoreCooldownRoutine());
}

// Only the limit goes back; a cooldown routine still waiting sets the same value later.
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
    // Time since the last payment, up to a second, is moved over as well, so the absence begins at
    // the pause. An amount still due keeps the older start.
    KeepOfflineClockAtNow();
}

// Losing focus counts as a pause. When both events come for one return, the session simply starts
// again, and the routine's first wait prevents a double payment.
void IncomeController::OnAppFocus(bool focused) { OnAppPause(!focused); }

}  // namespace Gameplay
