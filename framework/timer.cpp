#include "framework/timer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/time.h"
#include "framework/global_updater.h"

namespace Default {

using UpdaterType = GlobalUpdater::UpdaterType;

Timer::RunningTimers::~RunningTimers() {
    for (auto& timer : timers) {
        timer->isActive_ = false;
        timer->tickKey_ = 0;
    }
}

Timer::RunningTimers& Timer::Running() { return engine::FreshStatic<RunningTimers>(); }

std::shared_ptr<Timer> Timer::Create() {
    return std::make_shared<Timer>(Passkey{});
}

std::shared_ptr<Timer> Timer::StartTimer(float seconds, EndAction onTimerEnd, bool unscaledTime,
                                         UpdateAction onUpdate, float stepSize) {
    std::shared_ptr<Timer> timer = Create();
    timer->Play(seconds, std::move(onTimerEnd), unscaledTime, std::move(onUpdate), stepSize);
    return timer;
}

void Timer::Play(float seconds, EndAction onTimerEnd, bool unscaledTime, UpdateAction onUpdate,
                 float stepSize) {
    std::shared_ptr<Timer> self = shared_from_this();
    // A second tick for the same timer would count its time twice.
    if (tickKey_ != 0) GlobalUpdater::RemoveListener(UpdaterType::Update, tickKey_);
    tickKey_ = 0;
    _onTimerEnd = std::move(onTimerEnd);
    _onUpdate = std::move(onUpdate);
    _unscaledTime = unscaledTime;
    _updateStep = stepSize;
    timeLeft_ = seconds;
    _nextStep = 0;
    isActive_ = true;
    std::vector<std::shared_ptr<Timer>>& running = Running().timers;
    if (std::find(running.begin(), running.end(), self) == running.end()) running.push_back(self);
    // The tick holds the timer, so that a running timer lives on without an owner. Its first call can
    // come inside AddUpdateListener, and may end or restart this run before the key is known here.
    const uint64_t play = ++plays_;
    engine::ListenerKey key = GlobalUpdater::AddUpdateListener([self, play] { self->Tick(play); });
    if (plays_ == play && isActive_)
        tickKey_ = key;
    else
        GlobalUpdater::RemoveListener(UpdaterType::Update, key);
}

void Timer::Stop() {
    std::shared_ptr<Timer> keep = shared_from_this();  // removing the tick may drop the last owner
    if (tickKey_ != 0) GlobalUpdater::RemoveListener(UpdaterType::Update, tickKey_);
    tickKey_ = 0;
    std::erase(Running().timers, keep);
    isActive_ = false;
}

void Timer::Tick(uint64_t play) {
    if (play != plays_ || !isActive_) throw ActionDisableExeption();  // a tick of an earlier run
    if (timeLeft_ > 0) {
        const double dt = _unscaledTime ? engine::Time::UnscaledFrameTime() : engine::Time::FrameTime();
        timeLeft_ -= static_cast<float>(dt);
        _nextStep -= static_cast<float>(dt);
        if (_nextStep < 0) {
            if (_onUpdate) _onUpdate(timeLeft_);
            _nextStep = _updateStep;
        }
        return;
    }
    if (EndAction onEnd = _onTimerEnd) onEnd();  // a copy: the end action may Play this timer again
    if (play == plays_) Stop();
}
}  // namespace Default
