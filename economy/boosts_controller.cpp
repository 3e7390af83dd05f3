/*
 * Turns boost definitions into effects on the progress. Definitions are indexed by name, and each
 * gets one usage record that reads its counters from the stored settings on every call. A boost
 * goes in through Interact, which offers it to the registered window opener, and takes effect in
 * Activate, which counts the use, applies the effect, tells the listeners and then saves. Two
 * one-shot timers, one for advert cooldowns and one for running timed boosts, call their check
 * again, and the check starts the next timer while something is still pending. Init connects the
 * second timer to changes of the progress's queue.
 */
#include "economy/boosts_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/fresh_static.h"
#include "data/sync_time.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "framework/type_names.h"

namespace Gameplay {
namespace {

engine::Settings& Stored() { return engine::Current().GetSettings(); }

// The largest single-precision value: an earliest time at or above it means nothing is pending.
constexpr double nothingPending = 3.4028234663852886e38;

}  // namespace

// --- usage records ----------------------------------------------------------------------------------------

std::string BoostsController::UsageInfo::Key(std::string_view what) const {
    // The boost's name is part of the key, so a renamed definition starts with an empty record.
    return std::string(settingsPrefix) + boost->Name() + "_" + std::string(what);
}

int BoostsController::UsageInfo::UsageCount() const { return Stored().GetInt(Key("UsageCount"), 0); }

double BoostsController::UsageInfo::UsageTime() const { return Stored().GetInt(Key("UsageTime"), 0); }

double BoostsController::UsageInfo::NextUsageTime() const {
    const std::vector<int>& cooldowns = boost->AdsCooldowns();
    if (cooldowns.empty()) return 0;
    // A hand-edited negative count must not index before the list.
    const long long count = std::max(0, UsageCount());
    // The use count picks the cooldown and the list repeats. With cooldowns {0, 300}, no uses
    // gives index 0 and no wait, one use gives index 1 and 300 seconds, two uses give 2 % 2 = 0
    // and no wait again. A free use moves the index on too, but leaves the time it is added to.
    return UsageTime() + cooldowns[static_cast<size_t>(count % static_cast<long long>(cooldowns.size()))];
}

// Strictly less: at the exact moment the cooldown ends the boost still waits.
bool BoostsController::UsageInfo::IsActivatable() const { return NextUsageTime() < Common::SyncTime::SyncedTime(); }

void BoostsController::UsageInfo::Use(bool ignoreUsageTime) {
    const int count = UsageCount();
    // The count stops at the largest int, because adding one more would overflow a signed value.
    Stored().SetInt(Key("UsageCount"), count < std::numeric_limits<int>::max() ? count + 1 : count);
    if (!ignoreUsageTime) {
        // Whole seconds in an int, as stored; a clock beyond 2038 keeps the largest stamp.
        const double now = std::trunc(Common::SyncTime::SyncedTime());
        // The clamp comes before the cast, since a double outside the range of int has no defined
        // conversion. A negative clock is stored as 0.
        Stored().SetInt(Key("UsageTime"), static_cast<int>(std::clamp(now, 0.0, double(std::numeric_limits<int>::max()))));
    }
}

// Without the key UsageTime reads 0, so the next usage time is the bare cooldown, far behind the
// present clock. The use count stays, and with it the place in the cooldown list.
void BoostsController::UsageInfo::ResetUsageTime() { Stored().DeleteKey(Key("UsageTime")); }

// The flag starts false, so the first check of a ready boost raises the event and the first check
// of a waiting one is silent.
bool BoostsController::UsageInfo::CheckActivatable() {
    const bool activatable = IsActivatable();
    if (activatable != wasActivatable) {
        // Set before the event, so that a listener that calls this again finds no change and does
        // not raise it a second time.
        wasActivatable = activatable;
        OnActivatable.Raise(activatable);
    }
    return activatable;
}

// --- definitions ------------------------------------------------------------------------------------------

void BoostsController::OnEnable() { LoadDefinitions(); }

void BoostsController::LoadDefinitions() {
    namedBoosts.clear();
    for (Data::Boosts::Boost* boost : engine::Current().GetAssets().LoadAll<Data::Boosts::Boost>(boostsPath)) {
        // The entry already in the map stays, and the second definition gets no usage record
        // either, since the records are made from this map.
        if (!namedBoosts.emplace(boost->Name(), boost).second)
            engine::Log::Error("Boost '" + boost->Name() + "' is defined twice; the first one is used");
    }
    // This destroys the old records together with their OnActivatable listeners, so a UsageInfo
    // pointer must not be kept across a reload.
    boostsUsage.clear();
    for (const auto& [name, boost] : namedBoosts) boostsUsage.emplace(boost, std::make_unique<UsageInfo>(*boost));
}

std::vector<const Data::Boosts::Boost*> BoostsController::All() const {
    std::vector<const Data::Boosts::Boost*> all;
    all.reserve(namedBoosts.size());
    for (const auto& [name, boost] : namedBoosts) all.push_back(boost);
    return all;
}

// The lookup goes by address, not by name: a copy of a definition is not found, and usage is then
// null.
bool BoostsController::TryGet(const Data::Boosts::Boost* boost, UsageInfo*& usage) {
    auto it = boostsUsage.find(boost);
    usage = it != boostsUsage.end() ? it->second.get() : nullptr;
    return usage != nullptr;
}

bool BoostsController::TryGet(std::string_view name, const Data::Boosts::Boost*& boost) const {
    auto it = namedBoosts.find(name);
    boost = it != namedBoosts.end() ? it->second : nullptr;
    return boost != nullptr;
}

// --- windows and effects ----------------------------------------------------------------------------------

BoostsController::ModalOpener& BoostsController::Opener() { return engine::FreshStatic<BoostsController, ModalOpener>(); }

// An empty opener is allowed; Interact then goes on as if the window could not open.
void BoostsController::SetModalOpener(ModalOpener opener) { Opener() = std::move(opener); }

void BoostsController::Interact(const Data::Boosts::Boost& boost, ActivationCause preactivatedCause) {
    // A kind missing from this list is stopped before a window or Activate sees it, so a new kind
    // needs an entry here as well as a branch in Activate.
    const bool known = dynamic_cast<const Data::Boosts::Roulette*>(&boost) ||
                       dynamic_cast<const Data::Boosts::PassiveIncome*>(&boost) ||
                       dynamic_cast<const Data::Boosts::IncomeRate*>(&boost) ||
                       dynamic_cast<const Data::Boosts::MoneyHard*>(&boost);
    if (!known) {
        engine::Log::Error("Boost '" + boost.Name() + "' is not implemented");
        return;
    }
    if (Opener() && Opener()(boost, preactivatedCause)) return;
    // Without its window a boost that is paid for already is applied at once, so the payment (an
    // advert watched, a purchase) is never lost; an unpaid one waits for the window.
    if (preactivatedCause == ActivationCause::None) {
        engine::Log::Warning("Boost '" + boost.Name() + "': its window cannot open now");
        return;
    }
    if (BoostsController* controller = Instance()) controller->Activate(boost, preactivatedCause);
}

void BoostsController::Activate(const Data::Boosts::Boost& boost, ActivationCause cause) {
    UsageInfo* usage = nullptr;
    if (TryGet(&boost, usage)) {
        // A free use is counted but leaves the advert time alone; an advert is counted and starts
        // its cooldown. Hard and Real change neither, so a purchase does not affect the wait for
        // the next advert.
        if (cause == ActivationCause::Free) usage->Use(true);
        if (cause == ActivationCause::Ads) usage->Use(false);
    }
    Data::Progress* progress = Data::Progress::Instance();
    if (auto* rate = dynamic_cast<const Data::Boosts::IncomeRate*>(&boost)) {
        // The progress gets the name and the length but not the rate, which the income controller
        // looks up by name whenever it recomputes its multiplier.
        if (progress) progress->AddBoost(boost.Name(), rate->Duration());
    } else if (auto* passive = dynamic_cast<const Data::Boosts::PassiveIncome*>(&boost)) {
        // Worked out once, before the money is added, so that the sum paid and the sum reported to
        // the listeners are the same.
        const double amount = passive->MoneySoftAmountDelivered();
        if (progress) progress->AddMoney(Common::Currency::Soft, amount);
        OnMoneyGranted.Raise(Common::Currency::Soft, amount);
    } else if (auto* hard = dynamic_cast<const Data::Boosts::MoneyHard*>(&boost)) {
        if (progress) progress->AddMoney(Common::Currency::Hard, hard->Amount());
        OnMoneyGranted.Raise(Common::Currency::Hard, hard->Amount());
    } else if (!dynamic_cast<const Data::Boosts::Roulette*>(&boost)) {
        // A wheel does not get here: activating one pays nothing by itself, but its use is still
        // counted, announced and saved.
        engine::Log::Error(boost.TypeName() + " activation is not implemented");
    }
    // Before the save: what listeners record about the boost (the store strikes a purchased one off)
    // reaches the disk in the same write as its effect.
    OnActivated.Raise(boost, cause);
    if (progress) progress->Save(true);
    // The use just counted may have begun a cooldown; this reports the change and sets the timer
    // for its end.
    CheckActivatables();
}

// --- re-check timers --------------------------------------------------------------------------------------

void BoostsController::Init(Data::Progress* progress) {
    if (progress)
        progress->OnTemporalBoostsChanged.Add(this, [this](const Data::Progress::BoostQueue& q) { OnTemporalBoostsChanged(q); });
    // The queue may already hold boosts, for which no change event will come, so both checks run
    // once at the start.
    CheckTemporals();
    CheckActivatables();
    Common::InitFramework::SetInitialized(this);
}

// A moment 0.1 s away waits 0.5 s, which keeps the checks from running every frame. One 3600 s
// away is looked at again after 15 s, so a corrected clock is noticed soon.
double BoostsController::ClampDelay(double seconds) { return std::clamp(seconds, minCheckDelay, maxCheckDelay); }

engine::Routine BoostsController::CallAfter(double seconds, void (BoostsController::*check)()) {
    co_await engine::WaitSeconds(seconds);
    (this->*check)();
}

void BoostsController::CheckActivatables() {
    double earliest = std::numeric_limits<double>::max();
    for (auto& [boost, usage] : boostsUsage)
        if (!usage->CheckActivatable()) earliest = std::min(earliest, usage->NextUsageTime());
    // Boosts that are ready do not count, so with none waiting the value is still the largest
    // double and no timer starts. With boosts due in 4 s and 40 s the timer waits 4 s, then 15 s
    // at a time for the other.
    if (earliest >= nothingPending || !IsActiveAndEnabled()) return;
    activatablesTimer.Stop();
    activatablesTimer = StartRoutine(CallAfter(ClampDelay(earliest - Common::SyncTime::SyncedTime()), &BoostsController::CheckActivatables));
}

void BoostsController::OnTemporalBoostsChanged(const std::vector<Data::Progress::TemporalBoostInfo>& boosts) {
    // The next moment the running set changes: a boost that ends, or a queued one that begins.
    const double now = Common::SyncTime::SyncedTime();
    double earliest = std::numeric_limits<double>::max();
    for (const auto& info : boosts) {
        earliest = std::min(earliest, info.expireTime);
        // A start that has passed is left out, since it would hide the end that is still to come.
        if (info.startTime > now) earliest = std::min(earliest, info.startTime);
    }
    if (earliest >= nothingPending || !IsActiveAndEnabled()) return;
    // The old timer may wait for a moment that a changed queue no longer has.
    temporalsTimer.Stop();
    temporalsTimer = StartRoutine(CallAfter(ClampDelay(earliest - now), &BoostsController::CheckTemporals));
}

void BoostsController::CheckTemporals() {
    // Focus and resume can call this before the progress is there or initialized; nothing is read
    // until then.
    if (!Data::Progress::IsInstanced()) return;
    Data::Progress* progress = Data::Progress::Instance();
    if (!Common::InitFramework::IsInitialized(progress)) return;
    const Data::Progress::BoostQueue& queue = progress->TemporalBoosts();
    // The queue may not have changed while the running boost did (the next one began): the income
    // rate follows the boost that runs now, not the one that ran at the last change.
    if (IncomeController::IsInstanced()) IncomeController::Instance()->OnTemporalBoostsChanged(queue);
    // This one only sets the timer for the next start or end; the income controller's method of
    // the same name sets the multiplier.
    OnTemporalBoostsChanged(queue);
}

void BoostsController::OnAppPause(bool paused) {
    // Boosts may have ended or begun during the pause, so the queue is checked on return and not
    // at the next timer.
    if (!paused) CheckTemporals();
}

void BoostsController::OnAppFocus(bool focused) {
    if (focused) CheckTemporals();
}

}  // namespace Gameplay
