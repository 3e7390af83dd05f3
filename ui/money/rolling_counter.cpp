/*
 * Eases a shown amount toward its target and formats it. SetTarget only arms the roll; Step moves
 * current_ frame by frame until IsFarFromTarget reports a negligible rest, then snaps and disarms.
 */
#include "ui/money/rolling_counter.h"

#include <cmath>
#include <cstdio>

#include "framework/extensions.h"

namespace UI::Indicators {

void RollingCounter::Reset(double amount) {
    current_ = target_ = amount;
    rolling_ = false;
}

void RollingCounter::SetTarget(double amount) {
    target_ = amount;
    rolling_ = true;
}

bool RollingCounter::IsFarFromTarget() const {
    if (style_ == Style::Hard) return std::fabs(current_ - target_) > 1;
    // The + 1 below keeps the ratio usable at target 0, but makes a target of −1 divide by zero,
    // so that one is compared exactly.
    if (target_ + 1 == 0) return current_ != target_;
    // Target 999 and current 998.5 give 1 − 999.5 / 1000 = 0.0005: close enough to snap.
    return std::fabs(1 - (current_ + 1) / (target_ + 1)) > 0.001;
}

bool RollingCounter::Step(float dt) {
    if (!rolling_) return false;
    if (IsFarFromTarget() && std::isfinite(current_) && std::isfinite(target_)) {
        // Never past the target: a long frame (dt above 0.1 s) would otherwise overshoot and swing.
        double share = std::fmin(static_cast<double>(dt) * 10, 1.0);
        current_ += (target_ - current_) * (share > 0 ? share : 0);
        return share > 0;
    }
    current_ = target_;
    rolling_ = false;
    return true;
}

std::string RollingCounter::Text() const {
    return TextFor(style_, current_);
}

std::string RollingCounter::TextFor(Style style, double amount) {
    if (style == Style::Soft) return Common::Extensions::ToPostfixNotation(amount, true);
    // Room for the longest finite double: 309 digits, a sign and the terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", amount);
    return buffer;
}

}  // namespace UI::Indicators
