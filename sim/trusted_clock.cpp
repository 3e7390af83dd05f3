#include "sim/trusted_clock.h"

#include <cstdio>
#include <vector>

#include "data/sync_time.h"
#include "engine/device.h"
#include "engine/time.h"
#include "engine/web.h"

namespace Sim {

// Answers the time endpoint with the true time on the next poll; everything else is unreachable.
class TrustedClock::Transport : public engine::WebTransport {
public:
    explicit Transport(TrustedClock& clock) : clock(clock) {}
    void Start(std::shared_ptr<engine::WebRequest> request) override { pending.push_back(request); }
    void Poll() override {
        std::vector<std::weak_ptr<engine::WebRequest>> due;
        due.swap(pending);
        for (auto& weak : due) {
            auto request = weak.lock();
            if (!request || request->IsDone()) continue;
            const bool isTime = request->Url() == Common::SyncTime::EndpointUrl();
            if (!isTime || !clock.endpointReachable) {
                FailNetwork(*request, "Cannot connect to destination host");
                continue;
            }
            double answer = clock.TrueTime();
            if (clock.jumpAnswers > 0) {
                answer += clock.jumpSeconds;
                --clock.jumpAnswers;
            }
            char body[64];
            std::snprintf(body, sizeof body, "%.3f", answer);
            ++clock.requestsAnswered;
            Finish(*request, 200, body);
        }
    }

private:
    TrustedClock& clock;
    std::vector<std::weak_ptr<engine::WebRequest>> pending;
};

TrustedClock::TrustedClock(double startTime) : startTime(startTime), previousHost(Common::SyncTime::Host()) {
    // The machine has been up for a while already.
    bootStart = startTime - 3600;
    engine::Device::SetClock([this] { return DeviceTime(); });
    engine::Device::SetBootClock([this] {
        return engine::Device::BootClockReading{"sim-boot-" + std::to_string(boots), BootSeconds()};
    });
    engine::Web::SetTransport(std::make_unique<Transport>(*this));
    Common::SyncTime::SetHost("http://time.sim");
}

TrustedClock::~TrustedClock() {
    Common::SyncTime::SetHost(previousHost);
    engine::Web::ResetTransport();
    engine::Device::ResetBootClock();
    engine::Device::ResetClock();
}

void TrustedClock::Reboot() {
    ++boots;
    bootStart = TrueTime();
}

double TrustedClock::TrueTime() const {
    // A new engine starts its time at 0 again; the time of the engines before it has passed all the same.
    const double unscaled = engine::Time::UnscaledTime();
    if (unscaled < lastUnscaled) earlierEngines += lastUnscaled;
    lastUnscaled = unscaled;
    return startTime + awaySeconds + earlierEngines + unscaled;
}

}  // namespace Sim
