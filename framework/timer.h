#pragma once
// Countdown timers ticking on the central ticker's per-frame list.
//
// Each tick, while time is left, takes the frame's time (real time with unscaledTime, so a timer also
// runs while the game is paused by time scale 0) off TimeLeft and calls onUpdate with what is left
// every stepSize seconds (every tick for a step of 0). The first tick after the time ran out calls
// onTimerEnd and stops the timer: a 0.05 s timer at 0.1 s frames ends on its second tick. The first
// tick can come inside Play, when the ticker's per-frame routine starts there.
//
// Timers are shared objects: a running one keeps itself alive through its tick, so a timer that nobody
// holds still ends. The running ones are listed in ActiveTimers().

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"

namespace Default {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using EndAction = std::function<void()>;
    using UpdateAction = std::function<void(float timeLeft)>;

    // A new timer that does not run yet.
    static std::shared_ptr<Timer> Create();
    // A new running timer.
    static std::shared_ptr<Timer> StartTimer(float seconds, EndAction onTimerEnd, bool unscaledTime = false,
                                             UpdateAction onUpdate = {}, float stepSize = 0);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Runs the timer afresh with these arguments; a running timer starts over.
    void Play(float seconds, EndAction onTimerEnd, bool unscaledTime = false, UpdateAction onUpdate = {},
              float stepSize = 0);
    // Stops ticking, without calling onTimerEnd.
    void Stop();
    float TimeLeft() const { return timeLeft_; }
    bool isActive() const { return isActive_; }

    // The timers that run now, oldest first.
    static const std::vector<std::shared_ptr<Timer>>& ActiveTimers() { return Running().timers; }

private:
    struct Passkey {};

public:
    explicit Timer(Passkey) {}

private:
    // `play` tells the ticks of this run from those of an earlier Play.
    void Tick(uint64_t play);

    // The running timers of the current engine. The ticker of an ended engine is gone, and so are the
    // ticks of its timers: the list stops them when it ends with its engine.
    struct RunningTimers {
        std::vector<std::shared_ptr<Timer>> timers;
        ~RunningTimers();
    };
    static RunningTimers& Running();

    float timeLeft_ = 0;
    bool isActive_ = false;
    EndAction _onTimerEnd;
    UpdateAction _onUpdate;
    bool _unscaledTime = false;
    float _updateStep = 0;
    float _nextStep = 0;
    engine::ListenerKey tickKey_ = 0;
    uint64_t plays_ = 0;
};

}  // namespace Default
