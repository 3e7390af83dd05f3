/*
 * Turns the queue of timed boosts into icons and one countdown. The first frame on which
 * everything is ready makes the first Evaluate; queue changes and enables repeat it. Evaluate lets
 * TemporalQueueView choose the icons and the end time, applies the icons, and hands the end to
 * SetCountdown, which owns the timer and its routine.
 */
#include "ui/boosts/temporal_boost_indicator.h"

#include <typeinfo>

#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "engine/scene_object.h"
#include "ui/boosts/boost_timing.h"
#include "ui/boosts/boost_usage.h"
#include "ui/widgets/boost_icons.h"
#include "ui/widgets/ui_texts.h"

namespace UI::Boosts {

const Data::Boosts::TemporalBoost* TemporalBoostIndicator::Boost() const {
    if (!Gameplay::BoostsController::IsInstanced()) return nullptr;
    const Data::Boosts::TemporalBoost* boost = nullptr;
    Gameplay::BoostsController::Instance()->TryGet(boostName, boost);
    return boost;
}

void TemporalBoostIndicator::OnCreate() {
    if (!animator.Get()) animator = Owner().GetComponent<engine::Animator>();
    Common::InitFramework::AfterInit<Data::Progress>(this, [this] {
        // Keeps a repeated callback from subscribing twice, which would evaluate each change
        // twice.
        if (listening_) return;
        listening_ = true;
        Data::Progress::Instance()->OnTemporalBoostsChanged.Add(this, [this](const Data::Progress::BoostQueue& queue) {
            if (setUp_) Evaluate(queue);
        });
    });
}

bool TemporalBoostIndicator::Ready() const { return listening_ && Data::Progress::Instance() && BoostsReady(); }

void TemporalBoostIndicator::OnEnable() {
    // The subscription lives on while the object is disabled, but SetCountdown then hides the
    // timer; evaluating again brings it back.
    if (setUp_ && Ready()) Evaluate(Data::Progress::Instance()->TemporalBoosts());
}

void TemporalBoostIndicator::OnFrame() {
    if (setUp_ || !Ready()) return;
    setUp_ = true;
    Evaluate(Data::Progress::Instance()->TemporalBoosts());
}

void TemporalBoostIndicator::Evaluate(const Data::Progress::BoostQueue& running) {
    const Data::Boosts::TemporalBoost* own = Boost();
    const auto resolve = [](const std::string& name) -> const Data::Boosts::Boost* {
        const Data::Boosts::Boost* boost = nullptr;
        // A name without a definition gives null, and the view leaves that entry out.
        return BoostsReady() && Gameplay::BoostsController::Instance()->TryGet(name, boost) ? boost : nullptr;
    };
    // Of its kind: the same class of boost as its own.
    const auto sameKind = [own](const Data::Boosts::Boost& boost) { return own && typeid(boost) == typeid(*own); };
    const auto view = TemporalQueueView<Data::Boosts::Boost>::For(running, icons.size(), own, resolve, sameKind);
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::ui::Image* image = icons[i].Get();
        if (!image) continue;
        // With three images and two queued boosts, images 0 and 1 get icons and image 2 is
        // switched off. The entry itself can be null when the queue is empty and the own boost is
        // not found; the first image then keeps its picture.
        const Data::Boosts::Boost* shown = i < view.icons.size() ? view.icons[i] : nullptr;
        if (shown) Common::UI::BoostIcons::Apply(*image, shown->Icon());
        // The first image always shows; the others only for a queued boost.
        if (i > 0) image->Owner().SetActive(i < view.icons.size());
    }
    SetCountdown(view.countdownEnd);
}

void TemporalBoostIndicator::SetCountdown(double end) {
    // Stopped before either branch, so that two routines never write to the same text.
    countdownRoutine.Stop();
    if (end > 0 && IsActiveAndEnabled()) {
        countdownEnd_ = end;
        Common::UI::SetShownIf(timerUI, true);
        // Fires on each Evaluate that finds an end time, not only when the timer first appears.
        if (engine::Animator* a = animator.Get()) a->SetTrigger(propTimerStarted);
        countdownRoutine = StartRoutine(Countdown(end));
    } else {
        countdownEnd_ = -1;
        Common::UI::SetShownIf(timerUI, false);
    }
}

// Only writes the text; showing and hiding the timer is left to SetCountdown. With 2 seconds left
// it writes 2, 1 and 0, then waits one more second and ends.
engine::Routine TemporalBoostIndicator::Countdown(double end) {
    while (true) {
        const CountdownTick tick = CountdownTick::For(end, Common::SyncTime::SyncedTime());
        Common::UI::SetTextIf(timer, tick.text);
        co_await engine::WaitSeconds(1.0);
        if (!tick.goesOn) break;
    }
}

}  // namespace UI::Boosts
