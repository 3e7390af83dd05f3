#pragma once
// Income: soft money every second from built steps, the tap increment, and the offline income of an
// absence (capped by the bank time, paid at the bank rate, checked against trusted time).
//
// The controller never pays offline income itself: whoever shows it to the player (the offline-income
// bonus) pays it and then calls MarkOfflineIncomeReceived. While it is pending the offline clock stands
// still, so the absence keeps counting from its start up to the bank time.
//
// Who vouches for the absence: the time host when one is set and has answered; with no host set, the
// device clock, checked by the boot clock (a clock moved back pays nothing, and while the machine has
// not restarted the boot clock's count caps the device clock's). A host that is set but not reached
// vouches for nothing: the income is reported unverified (the player sees it waiting) and is
// recalculated at the host's first answer, so blocking the host never lets the device clock decide.

#include <string>
#include <string_view>
#include <vector>

#include "data/progress.h"
#include "engine/device.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class IncomeController : public Movrelle::Helpers::Singletons::SingletonBehaviour<IncomeController>,
                         public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.IncomeController";

    struct OfflineIncomeInfo {
        double Amount = 0;           // soft money earned offline; 0 when nothing is due
        double Duration = 0;         // seconds of absence paid, after the bank-time cap
        bool IsVerified = false;     // the absence was vouched for: it may be paid
        double CalculationTime = 0;  // trusted time of the calculation
        // The time host vouched for it; false when there is no host and the device and boot clocks did.
        bool IsVerifiedByHost = false;

        bool IsAny() const { return Amount > 1; }
        // "(1.5a / 0.50h [True])"
        std::string ToString() const;
    };

    static constexpr int offlineIgnoreDurationMin = 60;
    static constexpr int offlineIgnoreDurationMax = 90;
    // How long the longer ignore window holds after an advert started, in game seconds.
    static constexpr double offlineIgnoreCooldown = offlineIgnoreDurationMax * 1.618034;

    engine::Event<OfflineIncomeInfo> OnOfflineIncomeChanged;
    engine::Event<> OnIncrementIncome;

    bool Destroyable() const override { return false; }

    OfflineIncomeInfo OfflineIncome() const { return offlineIncome; }
    double IncomeRate() const { return incomeRate; }
    int OfflineIgnoreDuration() const { return offlineIgnoreDuration; }

    // Subscribes to the boost queue, starts the income session and reports initialised; once only.
    void Init();
    // Recalculates offline income, then (re)starts the once-a-second payment.
    void StartIncomeSession();
    // Product of the rates of the running income-rate boosts.
    void OnTemporalBoostsChanged(const std::vector<Data::Progress::TemporalBoostInfo>& boosts);
    void UpdateOfflineIncome();
    void UpdateOfflineIncomeOnceAtTimeSync(double time);
    void MarkOfflineIncomeReceived();
    // Soft money earned in `duration` seconds: at the bank rate offline, at the boosted rate online.
    double GetIncomeForDuration(double duration, bool offline) const;
    // Soft money per second of all built steps, before any boost; 0 before the first piece is built.
    static double BaseIncome() { return ElementSum(); }
    // The same as GetIncomeForDuration for a player who has built one piece of the newest landmark, of
    // its element that earns least: the smallest income there can be once anything is built.
    double GetStarterIncomeForDuration(double duration, bool offline) const;
    // Pays one tap increment (times the boosts and `rate`, the tap combo) and returns what it paid.
    double ApplyIncrementIncome(double rate);
    void StartOfflineIgnoreCooldown();
    void StopOfflineIgnoreCulldown();

protected:
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    static bool IsProgressReady();
    // Trusted time may stamp the offline clock now: the host answered, or there is no host to wait for.
    static bool IsTimeVouched();
    // now − start, and while the machine has not restarted no more than the boot clock counted.
    static double MeasureAbsence(const Data::Progress& progress, double now, const engine::Device::BootClockReading& boot);
    // Moves the offline clock to now unless income is pending (then the absence keeps counting).
    void KeepOfflineClockAtNow();
    // Fills offlineIncome for now; `started`: the offline clock holds a real start.
    void CalculateOfflineIncome(bool started);
    // Soft money per second of all built steps, before any boost.
    static double ElementSum();
    static double StarterIncome();
    double ApplyRate(double income, bool offline) const;
    engine::Routine IncomeRoutine();
    engine::Routine IgnoreCooldownRoutine();
    void StopIncomeRoutine();

    int offlineIgnoreDuration = offlineIgnoreDurationMin;
    OfflineIncomeInfo offlineIncome;
    engine::Device::BootClockReading calculationBoot;  // the boot clock at offlineIncome.CalculationTime
    double incomeRate = 1;

    engine::RoutineHandle incomeRoutine;
    engine::RoutineHandle ignoreCooldownRoutine;
    // Game time of the last per-second payment: a session that restarts within a second waits for the
    // rest of it instead of paying the same second again.
    double lastPaymentTime = -1e300;
    engine::ListenerKey syncListener = 0;  // the one pending recalculation at the next sync
};

}  // namespace Gameplay
