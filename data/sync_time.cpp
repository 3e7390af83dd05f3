#include "data/sync_time.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/web.h"

namespace Common {
namespace {

struct SyncState {
    double syncTimeDelta = 0;
    bool isSynced = false;
    engine::Event<double> onSync;
    std::string host{SyncTime::defaultHost};
};

SyncState& SyncStatics() {
    static SyncState state;
    static bool resetRegistered = [] {
        engine::Engine::AddStaticReset([] {
            std::string host = state.host;  // the host is configuration, not run state
            state = SyncState{};
            state.host = host;
        });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

std::string WholeSeconds(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

}  // namespace

double SyncTime::DeviceTime() { return engine::Device::UtcNow(); }
double SyncTime::SyncedTime() { return DeviceTime() + SyncStatics().syncTimeDelta; }
void SyncTime::SetSyncedTime(double value) { SyncStatics().syncTimeDelta = value - DeviceTime(); }
bool SyncTime::IsSynced() { return SyncStatics().isSynced; }
engine::Event<double>& SyncTime::OnSync() { return SyncStatics().onSync; }

void SyncTime::SetHost(std::string host) { SyncStatics().host = std::move(host); }
const std::string& SyncTime::Host() { return SyncStatics().host; }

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
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    // from_chars reads "." as the decimal point whatever the process locale says.
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void SyncTime::Sync() {
    engine::Log::Info("Time " + WholeSeconds(SyncedTime()) + " before sync");
    if (!syncRoutine.IsRunning()) syncRoutine = StartRoutine(SyncRoutine());
}

void SyncTime::StopSync() {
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

engine::Routine SyncTime::SyncRoutine() {
    SyncState& s = SyncStatics();
    while (true) {
        // Every round, the 15-second re-sync too, vouches for nothing until its own answer is in.
        s.isSynced = false;
        syncRequest = engine::Web::Get(EndpointUrl());  // no time-out of its own: the transport's
        while (!syncRequest->IsDone()) co_await engine::NextFrame();
        std::optional<double> answer = syncRequest->Succeeded() ? ParseAnswer(syncRequest->Body()) : std::nullopt;
        syncRequest.reset();
        if (!answer) {
            co_await engine::WaitRealSeconds(shortPause);
            continue;
        }
        SetSyncedTime(*answer);
        s.isSynced = true;
        engine::Log::Info("Time " + WholeSeconds(SyncedTime()) + " at sync");
        s.onSync.Raise(*answer);
        co_await engine::WaitRealSeconds(longPause);
    }
}

}  // namespace Common
