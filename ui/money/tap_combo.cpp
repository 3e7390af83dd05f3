#include "ui/money/tap_combo.h"

namespace UI {

TapCombo::Tap TapCombo::Register(float now) {
    comboCount_ = tapped_ && now < lastAddTime_ + comboGap ? comboCount_ + 1 : 1;
    lastAddTime_ = now;
    tapped_ = true;
    // A template without a cycle length keeps counting instead of dividing by zero.
    int phase = comboFinish > 0 ? comboCount_ % comboFinish : comboCount_;
    Tap tap;
    tap.inWindow = phase >= comboStart;
    tap.rate = tap.inWindow ? comboMultiplier : 1;
    tap.opensWindow = phase == comboStart;
    return tap;
}

void TapCombo::Reset() {
    comboCount_ = 0;
    lastAddTime_ = 0;
    tapped_ = false;
}

}  // namespace UI
