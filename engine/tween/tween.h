#pragma once
// A handle to a running tween (see Tweens for starting one). Copies are cheap and all name the same
// tween; a handle of a tween that has ended reads as inactive and does nothing.
//
//   Tweens::MoveLocal(*this, holder, target, 1.0f).SetEase(Ease::OutBack).OnComplete([this] { Done(); });

#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_scheduler.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenScheduler::Id id) : id_(id) {}

    // Running, or still waiting for its delay.
    bool IsActive() const;
    // Seconds since it started, delay included (0 for an ended tween).
    double Elapsed() const;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Any curve over 0…1 in place of a named easing (its ends are taken as 0 and 1).
    Tween& SetEase(std::function<float(float)> curve);
    // Only before it has begun.
    Tween& SetDelay(float seconds);
    // Unscaled time runs on while the game's time scale is 0 (paused menus, pop-ups).
    Tween& SetUnscaled(bool unscaled = true);
    // -1 loops for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // After every step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops where it is; with `complete`, puts it on its end value and calls its completion first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    TweenScheduler::Id Id() const { return id_; }

private:
    TweenScheduler::Id id_;
};

// Tweens played one after another or side by side, as one tween.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenScheduler::Id id) : Tween(id) {}

    // After everything placed so far.
    TweenSequence& Append(const Tween& tween);
    // Beside the tween placed last, starting with it.
    TweenSequence& Join(const Tween& tween);
    // At `start` seconds of the sequence.
    TweenSequence& Insert(float start, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
};

}  // namespace engine
