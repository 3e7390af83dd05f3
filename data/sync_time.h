#pragma once
// Trusted time: the device clock plus the difference to a time endpoint's clock, so that moving the
// device clock does not move stored time stamps. All state is static, so the trusted time can be read
// before and without an instance; the instance runs the synchronisation while the app is in front.
//
// A desktop install may have no time host at all: then trusted time is the device clock, and whoever
// stores time spans checks them against the boot clock (engine::Device::BootClock). An answer of a host
// is believed as TimeBelief says: one wild answer never moves trusted time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "data/time_belief.h"
#include "engine/web_request.h"
#include "framework/singleton_behaviour.h"

namespace Common {

class SyncTime : public Movrelle::Helpers::Singletons::SingletonBehaviour<SyncTime> {
public:
    static constexpr std::string_view FullTypeName = "Common.SyncTime";
    static constexpr std::string_view endpointPath = "timestamp.php";
    // No host: nothing runs on a desktop by default, and asking one that is not there would only leave
    // trusted time unverified for good.
    static constexpr std::string_view defaultHost = "";
    // An answer is a number: anything longer is not one, and is not downloaded whole.
    static constexpr size_t maxAnswerBytes = 256;
    static constexpr double shortPause = 3;   // seconds of real time after a failure
    static constexpr double longPause = 15;   // seconds of real time after a success

    // An answer is believed only inside this window: this program did not exist before 2023, and a clock
    // a century later is broken, not late.
    static constexpr double earliestPlausibleTime = 1'672'531'200;  // 2023-01-01 00:00:00 UTC
    static constexpr double latestPlausibleTime = earliestPlausibleTime + 100 * 365.25 * 86400;
    // An answer earlier than the last one believed (kept across runs), less this much for the host's own
    // clock corrections, is believed only once a second answer agrees: a host that answers from the past
    // would give back offline time.
    static constexpr double backwardsTolerance = TimeBelief::backwardsTolerance;
    static constexpr std::string_view lastTrustedTimeKey = "SyncTime::LastTrustedTime";

    // Seconds since 1970-01-01 UTC of the device clock, with fractions.
    static double DeviceTime();
    static double SyncedTime();
    static void SetSyncedTime(double value);
    static bool IsSynced();
    // Raised with the endpoint's time after each successful answer.
    static engine::Event<double>& OnSync();

    // The endpoint host ("http://host:port" or "https://..."); the path stays "timestamp.php". Empty: no
    // host, trusted time is the device clock and IsSynced stays false.
    static void SetHost(std::string host);
    static const std::string& Host();
    static bool HasHost() { return !Host().empty(); }
    static std::string EndpointUrl();
    // The endpoint's answer as seconds, or nothing when the body is not a plain finite number.
    static std::optional<double> ParseAnswer(std::string_view body);
    // The answer as a time, or nothing (with the reason) when it is not a plain number inside the
    // plausible window. Whether it is believed is TimeBelief's question.
    static std::optional<double> CheckAnswer(std::string_view body, std::string& reason);
    // The latest endpoint time believed, in this run or a saved one; 0 before any. It moves back only to
    // an answer that a second answer confirmed.
    static double LastTrustedTime();
    // A time stamp in whole seconds, for storing: NaN gives 0 and anything else is clamped into the
    // plausible window's range first, so no time converts to an integer it cannot hold.
    static int64_t WholeSeconds(double time);

    // Logs the trusted time, then starts the synchronisation unless it runs already.
    void Sync();

protected:
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    engine::Routine SyncRoutine();
    void StopSync();
    // Believes the answer, or not yet; true when it was believed.
    bool Believe(double answer, double roundSeconds);

    engine::RoutineHandle syncRoutine;
    engine::FailureEpisode failures{"Time: sync failed"};
    std::shared_ptr<engine::WebRequest> syncRequest;  // the round's request while it is on its way
};

}  // namespace Common
