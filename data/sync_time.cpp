/*
 * Keeps the offset between the device clock and a time host's clock, and runs the routine that
 * measures it. Sync starts SyncRoutine, which requests the endpoint, passes the body through
 * CheckAnswer (parse, then window) and Believe (TimeBelief's verdict, the saved last trusted
 * time), and only then sets the offset and raises OnSync. The static methods and the routine share
 * one SyncState; the host string is held apart from it. Pause and loss of focus stop the routine
 * but leave the offset in force.
 */
#include "data/sync_time.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/fresh_static.h"
#include "engine/web.h"

namespace Common {
namespace {

struct SyncState {
    double syncTimeDelta = 0;
    bool isSynced = false;
    std::optional<double> lastTrusted;  // read from the settings on first use
    // Kept here and not in the routine, so a doubt outlives StopSync: the first answer after a
    // resume can confirm one from before the pause.
    TimeBelief belief;
    bool toldNoHost = false;
    engine::Event<double> onSync;
};

SyncState& SyncStatics() { return engine::FreshStatic<SyncState>(); }

// The host is configuration, not run state: it outlives an engine.
std::string& HostSetting() {
    static std::string host{SyncTime::defaultHost};
    return host;
}

// CheckAnswer also passes values outside the window, such as 1e300; the size limit then cuts the
// text at 63 characters instead of overrunning the buffer.
std::string WholeSecondsText(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

double StoredLastTrusted() {
    if (!engine::Engine::HasCurrent()) return 0;
    std::string text = engine::Current().GetSettings().GetString(SyncTime::lastTrustedTimeKey);
    std::optional<double> value = SyncTime::ParseAnswer(text);
    // A saved value must lie in the same window as an answer. Anything else becomes 0, which
    // IsBeforeLastTrusted takes as "none yet"; a far-future value would put every answer before it
    // and so in doubt.
    return value && *value >= SyncTime::earliestPlausibleTime && *value <= SyncTime::latestPlausibleTime ? *value : 0;
}

void StoreLastTrusted(double t) {
    SyncStatics().lastTrusted = t;
    if (engine::Engine::HasCurrent())
        engine::Current().GetSettings().SetString(SyncTime::lastTrustedTimeKey, WholeSecondsText(t));
}

}  // namespace

double SyncTime::DeviceTime() { return engine::Device::UtcNow(); }
double SyncTime::SyncedTime() { return DeviceTime() + SyncStatics().syncTimeDelta; }
// Stores a difference, so the time runs on with the device clock: at device time 1000 a value of
// 1060 gives 60, and ten seconds later SyncedTime reads 1070.
void SyncTime::SetSyncedTime(double value) { SyncStatics().syncTimeDelta = value - DeviceTime(); }
bool SyncTime::IsSynced() { return SyncStatics().isSynced; }
engine::Event<double>& SyncTime::OnSync() { return SyncStatics().onSync; }

void SyncTime::SetHost(std::string host) { HostSetting() = std::move(host); }
const std::string& SyncTime::Host() { return HostSetting(); }

std::string SyncTime::EndpointUrl() {
    std::string url = Host();
    if (url.empty() || url.back() != '/') url += '/';
    return url + std::string(endpointPath);
}

std::optional<double> SyncTime::ParseAnswer(std::string_view body) {
    const char* space = " \t\r\n";
    size_t first = body.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    size_t last = body.find_last_not_of(space);
    std::string_view text = body.substr(first, last - first + 1);
    if (text.size() > 64) return std::nullopt;
    for (char c : text)  // a plain decimal number: no hex, no "inf", no "nan"
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    // from_chars takes a leading "-" but no "+", so the plus is removed first. What follows must
    // not be a minus, or "+-5" would read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    // from_chars reads "." as the decimal point whatever the process locale says.
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text that only starts as a number: "12-3" passes the character filter,
    // but from_chars stops after 12. "1e999" is refused through the error code.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> SyncTime::CheckAnswer(std::string_view body, std::string& reason) {
    std::optional<double> value = ParseAnswer(body);
    if (!value) {
        reason = "the answer is not a number";
    } else if (*value < earliestPlausibleTime || *value > latestPlausibleTime) {
        reason = "the answer " + WholeSecondsText(*value) + " is outside the plausible window";
    } else {
        return value;
    }
    return std::nullopt;
}

double SyncTime::LastTrustedTime() {
    SyncState& s = SyncStatics();
    if (!s.lastTrusted) s.lastTrusted = StoredLastTrusted();
    return *s.lastTrusted;
}

int64_t SyncTime::WholeSeconds(double time) {
    // NaN needs its own exit: clamp would hand it through, and converting it to an integer is
    // undefined. Other values lose their fraction towards zero, 12.9 to 12 and -12.9 to -12.
    if (std::isnan(time)) return 0;
    return static_cast<int64_t>(std::trunc(std::clamp(time, -latestPlausibleTime, latestPlausibleTime)));
}

void SyncTime::Sync() {
    engine::Log::Info("Time " + WholeSecondsText(SyncedTime()) + " before sync");
    if (!HasHost()) {
        SyncState& s = SyncStatics();
        if (!s.toldNoHost) engine::Log::Info("Time: no time host is set; the device clock stands in for it");
        s.toldNoHost = true;
        return;
    }
    // Resume and focus both end up here, so the check keeps a second loop from starting beside the
    // first and sharing its syncRequest.
    if (!syncRoutine.IsRunning()) syncRoutine = StartRoutine(SyncRoutine());
}

void SyncTime::StopSync() {
    // The routine reads through syncRequest every frame while it waits, so it has to stop before
    // the pointer is reset below.
    StopAllRoutines();
    syncRoutine = {};
    // An answer that arrives after the stop would be read by nobody.
    if (syncRequest) syncRequest->Abort();
    syncRequest.reset();
}

void SyncTime::OnAppPause(bool paused) {
    if (paused)
        StopSync();
    else
        Sync();
}

void SyncTime::OnAppFocus(bool focused) {
    if (focused)
        Sync();
    else
        StopSync();
}

bool SyncTime::Believe(double answer, double roundSeconds) {
    SyncState& s = SyncStatics();
    const double lastTrusted = LastTrustedTime();
    // Still the old trusted time: SyncRoutine moves the offset only after this method has returned
    // true.
    const double inForce = SyncedTime();
    switch (s.belief.Judge(answer, DeviceTime(), inForce, lastTrusted, roundSeconds)) {
    case TimeBelief::Verdict::Doubted:
        // A doubt counts as a failed round, so SyncRoutine asks again after shortPause and the
        // second opinion comes within seconds.
        failures.Fail("the answer " + WholeSecondsText(answer) + " is " + WholeSecondsText(answer - inForce) +
                      " s from the time in force" +
                      (TimeBelief::IsBeforeLastTrusted(answer, lastTrusted)
                           ? " and before the last trusted time " + WholeSecondsText(lastTrusted)
                           : std::string()) +
                      "; it is believed once a second answer agrees");
        return false;
    case TimeBelief::Verdict::Confirmed:
        engine::Log::Warning("Time: a second answer agrees with " + WholeSecondsText(answer) +
                             ": trusted time moves by " + WholeSecondsText(answer - inForce) + " s");
        // The only place where the saved time goes back. With 10000 saved, a confirmed 9000
        // replaces it, being more than 600 behind; a confirmed 9500 leaves 10000 standing.
        if (TimeBelief::IsBeforeLastTrusted(answer, lastTrusted)) {
            engine::Log::Warning("Time: the last trusted time moves back from " + WholeSecondsText(lastTrusted) +
                                 " to " + WholeSecondsText(answer));
            StoreLastTrusted(answer);
        }
        break;
    case TimeBelief::Verdict::Agrees:
        break;
    }
    if (answer > LastTrustedTime()) StoreLastTrusted(answer);
    return true;
}

engine::Routine SyncTime::SyncRoutine() {
    SyncState& s = SyncStatics();
    while (true) {
        // Every round, the 15-second re-sync too, vouches for nothing until its own answer is in.
        s.isSynced = false;
        // The round's length widens the tolerance in Judge, so a slow reply is not doubted merely
        // for being slow.
        const double started = engine::Time::RealTime();
        // No time-out of its own (the transport's); an answer longer than a number is cut off.
        syncRequest = engine::Web::Get(EndpointUrl(), 0, maxAnswerBytes);
        while (!syncRequest->IsDone()) co_await engine::NextFrame();
        std::string reason;
        std::optional<double> answer;
        if (syncRequest->Succeeded())
            answer = CheckAnswer(syncRequest->Body(), reason);
        else
            reason = syncRequest->Error();
        syncRequest.reset();
        if (!answer) failures.Fail(reason);
        // Believe reports its own doubt to failures, so the line above reports only answers that
        // never reached it.
        if (!answer || !Believe(*answer, engine::Time::RealTime() - started)) {
            co_await engine::WaitRealSeconds(shortPause);
            continue;
        }
        failures.Succeed();
        // Offset and flag are set before the event is raised, so listeners that call SyncedTime or
        // IsSynced see the new state.
        SetSyncedTime(*answer);
        s.isSynced = true;
        engine::Log::Info("Time " + WholeSecondsText(SyncedTime()) + " at sync");
        s.onSync.Raise(*answer);
        co_await engine::WaitRealSeconds(longPause);
    }
}

}  // namespace Common
