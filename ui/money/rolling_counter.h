#pragma once
// A money counter that rolls toward its new value: each frame it closes a tenth of the gap per 1/100 s
// (the gap × frame time × 10) until it is close enough, then shows the exact target. Soft money stops
// within 0.1 % (written as a money text with trailing zeros), hard money within 1 (whole numbers).

#include <string>

namespace UI::Indicators {

class RollingCounter {
public:
    enum class Style { Soft, Hard };

    explicit RollingCounter(Style style = Style::Soft) : style_(style) {}

    // Shows amount at once.
    void Reset(double amount);
    void SetTarget(double amount);
    // One frame of dt seconds. Returns whether the shown value changed.
    bool Step(float dt);

    bool IsRolling() const { return rolling_; }
    double Current() const { return current_; }
    double Target() const { return target_; }
    std::string Text() const;
    static std::string TextFor(Style style, double amount);

private:
    bool IsFarFromTarget() const;

    Style style_;
    double current_ = 0;
    double target_ = 0;
    bool rolling_ = false;
};

}  // namespace UI::Indicators
