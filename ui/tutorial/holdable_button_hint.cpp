/*
 * Turns the button's hold reports into a tap count that a routine drains frame by frame. OnHold
 * starts the routine when none is running, and the routine clears its own handle at the end so
 * that a later tap can start another. The decay time is fixed when the routine starts, so a ratio
 * shrunk meanwhile applies from the next start.
 */
#include "ui/tutorial/holdable_button_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/fresh_static.h"
#include "engine/time.h"
#include "ui/modals/message_modal.h"

namespace UI::Tutorial {
namespace {

struct SharedRatio {
    float value = 1;
};

}  // namespace

float HoldableButtonHint::RelaxRatio() { return engine::FreshStatic<HoldableButtonHint, SharedRatio>().value; }
void HoldableButtonHint::SetRelaxRatio(float ratio) { engine::FreshStatic<HoldableButtonHint, SharedRatio>().value = ratio; }

// A copy takes only the two settings here; the count, routine handle, button and press flag begin
// at their defaults.
HoldableButtonHint::HoldableButtonHint(const HoldableButtonHint& other)
    : Cloneable(other), relaxDuration(other.relaxDuration), tapsThreshold(other.tapsThreshold) {}

void HoldableButtonHint::OnCreate() {
    button_ = Owner().GetComponent<Common::UI::HoldableButton>();
    if (Common::UI::HoldableButton* button = button_.Get()) button->OnHold.Add(this, [this](bool held) { OnHold(held); });
}

void HoldableButtonHint::OnHold(bool held) {
    if (held) {
        sawPress_ = true;
        return;
    }
    if (!sawPress_) return;
    sawPress_ = false;
    tapsCount += 1;
    // Strictly more: with the default 10, a count of exactly 10 brings no message yet.
    if (tapsCount > static_cast<float>(tapsThreshold)) {
        tapsCount = 0;
        SetRelaxRatio(RelaxRatio() * relaxShrink);
        Modals::MessageModal::Show("Message_Hold_Title", "");
    }
    if (!relaxRoutine.IsRunning() && IsActiveAndEnabled()) relaxRoutine = StartRoutine(Relax());
}

engine::Routine HoldableButtonHint::Relax() {
    // A decay time of nothing (bad data) would divide by zero: a blink is the shortest.
    const float relax = std::max(relaxDuration * RelaxRatio(), 0.01f);
    while (std::abs(tapsCount) > 0.5f) {
        const float sign = tapsCount > 0 ? 1.0f : -1.0f;
        // With the defaults and a ratio of 1 this drains 10 / 5 = 2 taps a second; after one
        // message, about 3.2.
        tapsCount -= static_cast<float>(engine::Time::FrameTime()) * sign * static_cast<float>(tapsThreshold) / relax;
        co_await engine::NextFrame();
    }
    relaxRoutine = {};
}

}  // namespace UI::Tutorial
