#pragma once
// The clocks of a headless run: the device clock the game reads (which the player may move), the
// machine's boot clock (which nobody moves; a reboot starts it again) and a time endpoint that answers
// the true time, all driven by the engine's unscaled time so that a run at any speed sees the same
// seconds. Install one before the engine starts its first frame; it sets the time host and restores the
// real clocks, transport and host when it goes. Engines may be replaced (a restart): their times add up.

#include <memory>
#include <string>

#include "engine/web_transport.h"

namespace Sim {

class TrustedClock {
public:
    explicit TrustedClock(double startTime = 1'750'000'000);
    ~TrustedClock();
    TrustedClock(const TrustedClock&) = delete;
    TrustedClock& operator=(const TrustedClock&) = delete;

    // The true time: start + elapsed unscaled engine time + time passed while the game was away.
    double TrueTime() const;
    // What the device clock shows: the true time plus the player's adjustment.
    double DeviceTime() const { return TrueTime() + deviceSkew; }

    // Time that passes while no frames run (the game closed or in the background).
    void PassAway(double seconds) { awaySeconds += seconds; }
    // Moves the device clock (a player changing the date); trusted time stays true once synchronised.
    void MoveDeviceClock(double seconds) { deviceSkew += seconds; }
    // Whether the time endpoint answers; unreachable, every request fails.
    void SetEndpointReachable(bool reachable) { endpointReachable = reachable; }
    // The next `answers` answers of the endpoint are `seconds` ahead of the true time (a host gone wrong).
    void JumpEndpoint(double seconds, int answers = 1) {
        jumpSeconds = seconds;
        jumpAnswers = answers;
    }
    // The machine restarts: a new boot id, and the boot clock starts again from 0.
    void Reboot();
    // Seconds the boot clock shows.
    double BootSeconds() const { return TrueTime() - bootStart; }
    int RequestsAnswered() const { return requestsAnswered; }

private:
    class Transport;

    double startTime;
    double awaySeconds = 0;
    double deviceSkew = 0;
    bool endpointReachable = true;
    double jumpSeconds = 0;
    int jumpAnswers = 0;
    double bootStart = 0;  // true time at the last boot
    int boots = 1;
    std::string previousHost;
    int requestsAnswered = 0;
    mutable double lastUnscaled = 0;
    mutable double earlierEngines = 0;
};

}  // namespace Sim
