#pragma once
// Tells a player who keeps tapping a hold-to-buy button to hold it instead. Sits next to the button
// (on the same object). Every release of a press it saw counts one tap; the count decays so that a
// full count fades in relaxDuration; more than tapsThreshold taps bring the message "hold the button"
// and reset the count. Each message makes the next one need quicker tapping: the decay time, shared by
// every hint, shrinks by the golden ratio.
//
// Only a release of a press counts: the button also reports "not held" when it turns disabled or
// enabled without being touched, and that is no tap.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "ui/holdable_button.h"

namespace UI::Tutorial {

class HoldableButtonHint : public engine::Cloneable<HoldableButtonHint> {
public:
    static constexpr float relaxShrink = 0.618034f;

    float relaxDuration = 5;
    int tapsThreshold = 10;
    float tapsCount = 0;
    engine::RoutineHandle relaxRoutine;

    // Shared by all hints; starts at 1.
    static float RelaxRatio();
    static void SetRelaxRatio(float ratio);

    HoldableButtonHint() = default;
    HoldableButtonHint(const HoldableButtonHint& other);

protected:
    void OnCreate() override;

private:
    void OnHold(bool held);
    engine::Routine Relax();

    engine::Ref<Common::UI::HoldableButton> button_;
    bool sawPress_ = false;
};

}  // namespace UI::Tutorial
