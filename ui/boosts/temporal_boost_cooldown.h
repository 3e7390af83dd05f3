#pragma once
// Keeps a timed boost's button on screen while a timed boost runs, and hides it for what is left of its
// advert cooldown once the last one has ended (it comes back by itself when the cooldown is over).
// Sits on the same object as the BoostButton. With an animation state machine the states play through
// "HideOnCooldown", "IconVisible" and "UpdateIconVisible"; without one the button fades out and lets
// taps through while hidden.

#include "data/progress.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/canvas_group.h"
#include "framework/init_framework.h"
#include "ui/boosts/boost_button.h"

namespace UI::Boosts {

class TemporalBoostCooldown : public engine::Cloneable<TemporalBoostCooldown>, public Common::IDependOnInit<Data::Progress> {
public:
    static constexpr float fadeSpeed = 4;  // alpha per second without an animation state machine

    bool IsVisible() const { return isVisible; }
    void SetIsVisible(bool visible);
    double AdsCooldownEnd() const { return adsCooldownEnd; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool Ready() const;
    void SetUp();
    void Evaluate(const Data::Progress::BoostQueue& running);
    engine::Routine ShowAfter(double seconds);

    engine::Ref<BoostButton> boostButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::CanvasGroup> group_;
    bool isVisible = false;
    bool setUp_ = false;
    bool listening_ = false;
    double adsCooldownEnd = 0;
    engine::RoutineHandle delayActionRoutine;
};

}  // namespace UI::Boosts
