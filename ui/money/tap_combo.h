#pragma once
// The tap combo: quick taps (each less than a second after the last) count up, and inside every cycle
// of comboFinish taps, taps comboStart to comboFinish − 1 pay comboMultiplier (taps 10 to 14 of every
// 15 with the defaults; the 15th starts the cycle again). A pause of a second or more starts afresh.

namespace UI {

class TapCombo {
public:
    double comboMultiplier = 2;
    int comboStart = 10;
    int comboFinish = 15;
    static constexpr float comboGap = 1;

    struct Tap {
        double rate = 1;           // pay factor of this tap
        bool opensWindow = false;  // the first doubled tap of a cycle: its "x2" label shows
        bool inWindow = false;
    };

    // Registers a tap at scene time now.
    Tap Register(float now);
    // A new scene starts a new combo.
    void Reset();

    int ComboCount() const { return comboCount_; }

private:
    int comboCount_ = 0;
    float lastAddTime_ = 0;
    bool tapped_ = false;
};

}  // namespace UI
