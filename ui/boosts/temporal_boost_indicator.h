#pragma once
// Shows the timed boosts that are queued: one icon per queued boost (as many as it has images; its own
// boost's icon when none is queued) and, while boosts of its own kind are queued, the time until the
// last of them ends.

#include <string>
#include <vector>

#include "data/progress.h"
#include "economy/boost_kinds.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/init_framework.h"

namespace UI::Boosts {

class TemporalBoostIndicator : public engine::Cloneable<TemporalBoostIndicator>, public Common::IDependOnInit<Data::Progress> {
public:
    static constexpr std::string_view propTimerStarted = "TimerStarted";

    std::string boostName;  // the timed boost of its own kind (a definition's asset name)
    engine::Ref<engine::SceneObject> timerUI;
    engine::Ref<engine::ui::Text> timer;
    std::vector<engine::Ref<engine::ui::Image>> icons;  // at least one
    engine::Ref<engine::Animator> animator;             // optional; gets "TimerStarted"

    const Data::Boosts::TemporalBoost* Boost() const;
    // The trusted time the timer counts down to; at most 0 when it is hidden.
    double CountdownEnd() const { return countdownEnd_; }
    void Evaluate(const Data::Progress::BoostQueue& running);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool Ready() const;
    void SetCountdown(double end);
    engine::Routine Countdown(double end);

    bool setUp_ = false;
    bool listening_ = false;
    double countdownEnd_ = -1;
    engine::RoutineHandle countdownRoutine;
};

}  // namespace UI::Boosts
