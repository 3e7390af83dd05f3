#pragma once
// One visit of the prize wheel window: laid out, paid, spun, the prize handed over, closed.
// - the spin starts once the window is both paid and laid out, and only once;
// - while it spins, hiding the window neither delivers the wheel's own activation nor closes it: the
//   spin's own end hands over the prize and then closes, delivering once;
// - the prize is drawn when the spin starts, and from then on it is owed: a window that goes away
//   before the spin has ended (a scene change, quitting the game) hands it over at once, without its
//   window, so a spin paid for always delivers;
// - a wheel without prizes logs an error and does not spin.

#include <functional>
#include <utility>

#include "ui/roulette/wheel_spin.h"

namespace UI::Modals {

class RouletteSession {
public:
    WheelSpin spin;
    // Draws the prize index among prizeCount prizes.
    std::function<int()> drawPrize;
    // The spin has ended on prize: its own window opens already paid.
    std::function<void(int prize)> onPrize;
    // The window goes away before the spin ended: prize is applied at once, with no window.
    std::function<void(int prize)> onPrizeAtOnce;
    // The session asks its window to close (after the prize was handed over).
    std::function<void()> requestHide;

    void LayOut(int prizeCount, float wheelAngle) {
        prizeCount_ = prizeCount;
        laidOut_ = true;
        wheelAngle_ = wheelAngle;
        TryStart();
    }
    // The window was paid for (any cause).
    void OnActivated() {
        activated_ = true;
        TryStart();
    }
    void Advance(float dt) {
        if (!spin.IsRunning()) return;
        spin.Advance(dt);
        if (spin.CurrentPhase() != WheelSpin::Phase::Done) return;
        handedOver_ = true;
        if (onPrize) onPrize(spin.Prize());
        if (requestHide) requestHide();
    }
    // The window is destroyed or the game quits: a prize drawn and not handed over yet is applied now.
    void Abandon() {
        if (!IsPrizeOwed()) return;
        handedOver_ = true;
        spin = WheelSpin{};  // nothing turns any more
        if (onPrizeAtOnce) onPrizeAtOnce(drawn_);
    }
    // A prize was drawn and has not reached the player yet.
    bool IsPrizeOwed() const { return started_ && drawn_ >= 0 && !handedOver_; }
    int DrawnPrize() const { return drawn_; }
    // While the wheel spins a Hide is ignored entirely.
    bool BlocksHide() const { return spin.IsRunning(); }
    bool HasSpun() const { return started_; }
    float WheelAngle() const { return started_ ? spin.WheelAngle() : wheelAngle_; }

private:
    void TryStart() {
        if (!laidOut_ || !activated_ || started_) return;
        started_ = true;
        int prize = prizeCount_ > 0 && drawPrize ? drawPrize() : -1;
        if (spin.Start(wheelAngle_, prize, prizeCount_)) drawn_ = prize;
    }

    int prizeCount_ = 0;
    float wheelAngle_ = 0;
    bool laidOut_ = false;
    bool activated_ = false;
    bool started_ = false;
    bool handedOver_ = false;
    int drawn_ = -1;
};

}  // namespace UI::Modals
