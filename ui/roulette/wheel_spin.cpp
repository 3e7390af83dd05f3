/*
 * Turns the wheel through its timed phases and ticks as slices pass the pointer. Start checks the
 * prize and enters the wind-back; Advance then adds up time and calls Enter whenever a phase has
 * run its length. Enter sets the stretch from from_ to to_, and Apply works out the pose from the
 * phase and its time.
 */
#include "ui/roulette/wheel_spin.h"
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/log.h"

namespace UI::Modals {
namespace {

float Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return a + (b - a) * t;
}

float SmoothStep01(float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}

// x modulo length into [0, length).
float Repeat(float x, float length) {
    // fmod keeps the sign of x: -90 over 360 gives -90, which becomes 270.
    float r = std::fmod(x, length);
    return r < 0 ? r + length : r;
}

}  // namespace

float WheelSpin::PrizeAngle(int index, int prizeCount, float wheelCenterAngle) {
    if (prizeCount <= 0) return wheelCenterAngle;
    return wheelCenterAngle + static_cast<float>(index) * 360.0f / static_cast<float>(prizeCount);
}

float WheelSpin::TargetAngle(int prize, int prizeCount) const {
    if (prizeCount <= 0) return 0;
    // Prize 2 of 8 with 10 loops: (0.25 + 10) × -360 = -3690 degrees.
    double turns = static_cast<double>(prize) / prizeCount + spinLoopsCount;
    return static_cast<float>(turns * -360.0);
}

bool WheelSpin::Start(float wheelAngle, int prize, int prizeCount) {
    if (prizeCount <= 0 || prize < 0 || prize >= prizeCount) {
        engine::Log::Error("The prize wheel cannot spin to prize " + std::to_string(prize) + " of " +
                           std::to_string(prizeCount) + " prizes.");
        return false;
    }
    prize_ = prize;
    prizeCount_ = prizeCount;
    wheelAngle_ = wheelAngle;
    prizeScale_ = 1;
    from_ = wheelAngle;
    to_ = wheelAngle + spinBackAngle;
    Enter(Phase::WindBack);
    return true;
}

void WheelSpin::Enter(Phase phase) {
    phase_ = phase;
    // Time beyond the end of the last phase is dropped, so even a very long frame moves on by one
    // phase only, unless the next has no length.
    t_ = 0;
    // From a wheel at 0 with a wind-back of 15, Repeat(-165, 360) is 195 and from_ becomes 375,
    // one turn on from 15.
    if (phase == Phase::Spin) {
        // Wound back to a1, the spin starts from the same place written in [180, 540).
        from_ = Repeat(to_ - 180, 360) + 180;
        // The target is absolute, so the wheel's angle before the spin does not affect where it
        // stops.
        to_ = TargetAngle(prize_, prizeCount_);
    } else if (phase == Phase::Wobble) {
        wheelAngle_ = to_;  // exactly on the prize
    } else if (phase == Phase::Done) {
        prizeScale_ = 1;
    }
    Apply();
}

void WheelSpin::Apply() {
    switch (phase_) {
    case Phase::WindBack:
        wheelAngle_ = Lerp(from_, to_, spinBackDuration > 0 ? SmoothStep01(t_ / spinBackDuration) : 1);
        break;
    case Phase::Spin:
        wheelAngle_ = Lerp(from_, to_, spinDuration > 0 ? EaseOut(std::min(t_ / spinDuration, 1.0f)) : 1);
        break;
    case Phase::Wobble:
        // Five swings in one second, fading out as t_ nears 1; the first peak, at 0.05 s, is about
        // 1.095.
        prizeScale_ = 1 + 0.1f * std::sin(10 * std::numbers::pi_v<float> * t_) * (1 - t_);
        break;
    default:
        break;
    }
}

void WheelSpin::Advance(float dt) {
    if (!IsRunning()) return;
    t_ += dt > 0 ? dt : 0;
    // A long frame may finish one phase and start the next; each phase shows its first pose at once.
    if (phase_ == Phase::WindBack && t_ >= spinBackDuration) Enter(Phase::Spin);
    if (phase_ == Phase::Spin && t_ >= spinDuration) Enter(Phase::Wobble);
    if (phase_ == Phase::Wobble && t_ >= wobbleDuration) Enter(Phase::Done);
    // Taken after any phase change, so rewriting 15 as 375 does not sound a tick.
    const int sliceBefore = SliceUnderPointer();
    Apply();
    // A tick each time a prize passes the pointer.
    if (SliceUnderPointer() != sliceBefore) engine::Audio::Play("wheel_tick");
}

int WheelSpin::SliceUnderPointer() const {
    if (prizeCount_ <= 0) return 0;
    // floor keeps slices apart on both sides of zero: with 8 prizes, 10 degrees is slice 0 and -10
    // is slice -1, where truncation would give 0 for both.
    return static_cast<int>(std::floor(wheelAngle_ / (360.0f / static_cast<float>(prizeCount_))));
}

}  // namespace UI::Modals
