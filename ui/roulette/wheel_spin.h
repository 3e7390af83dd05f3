#pragma once
// The prize wheel's motion, one frame at a time: a short wind-back, then a spin of whole turns that
// eases out onto the drawn prize, then a wobble of the prize's widget. The wheel component copies
// WheelAngle and PrizeScale onto its objects each frame.
//
// Everything is laid out by the number of prizes: prize i sits at wheelCenterAngle + i × 360 / n on
// the wheel, and the spin for prize p ends at (p / n + loops) × −360, which puts prize p under the
// pointer whatever number of widgets the wheel's template holds.

namespace UI::Modals {

class WheelSpin {
public:
    enum class Phase { Idle, WindBack, Spin, Wobble, Done };

    int spinLoopsCount = 10;
    float spinBackAngle = 15;
    float spinBackDuration = 0.5f;
    float spinDuration = 3;
    static constexpr float wobbleDuration = 1;

    // (2 − t) × t: fast at first, slowing to a stop.
    static float EaseOut(float t) { return (2 - t) * t; }
    static float PrizeAngle(int index, int prizeCount, float wheelCenterAngle);
    float TargetAngle(int prize, int prizeCount) const;

    // Starts a spin from the wheel's current angle that ends on prize of prizeCount. Logs an error and
    // stays idle for a wheel without prizes or a prize outside them.
    bool Start(float wheelAngle, int prize, int prizeCount);
    // One frame of dt seconds.
    void Advance(float dt);

    Phase CurrentPhase() const { return phase_; }
    bool IsRunning() const { return phase_ == Phase::WindBack || phase_ == Phase::Spin || phase_ == Phase::Wobble; }
    float WheelAngle() const { return wheelAngle_; }
    // The uniform scale of the drawn prize's widget.
    float PrizeScale() const { return prizeScale_; }
    int Prize() const { return prize_; }

private:
    void Enter(Phase phase);
    void Apply();
    int SliceUnderPointer() const;

    Phase phase_ = Phase::Idle;
    float t_ = 0;
    float from_ = 0, to_ = 0;
    float wheelAngle_ = 0;
    float prizeScale_ = 1;
    int prize_ = -1;
    int prizeCount_ = 0;
};

}  // namespace UI::Modals
