/*
 * Decides from the boost queue and the advert cooldown's end whether the button shows, and carries
 * that out through an animator or a canvas group. OnFrame waits until the progress is listened to
 * and the boosts are ready, then calls SetUp once. After that Evaluate runs on each queue change
 * and each enable, and a hide starts a routine that shows the button again.
 */
#include "ui/boosts/temporal_boost_cooldown.h"

#include <algorithm>

#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "ui/boosts/boost_timing.h"
#include "ui/boosts/boost_usage.h"

namespace UI::Boosts {
namespace {

Gameplay::BoostsController::UsageInfo* UsageOf(const BoostButton* button) {
    // The qualified name is needed: a plain UsageOf would find only this function, which hides the
    // outer one here.
    return button && BoostsReady() ? UI::Boosts::UsageOf(button->Boost()) : nullptr;
}

}  // namespace

void TemporalBoostCooldown::OnCreate() {
    boostButton = Owner().GetComponent<BoostButton>();
    animator = Owner().GetComponent<engine::Animator>();
    if (!animator.Get()) {
        engine::ui::CanvasGroup* group = Owner().GetComponent<engine::ui::CanvasGroup>();
        group_ = group ? group : Owner().AddComponent<engine::ui::CanvasGroup>();
    }
    Common::InitFramework::AfterInit<Data::Progress>(this, [this] {
        if (listening_) return;
        listening_ = true;
        Data::Progress::Instance()->OnTemporalBoostsChanged.Add(this, [this](const Data::Progress::BoostQueue& queue) {
            // Changes before SetUp may be dropped, because SetUp evaluates the current queue
            // itself.
            if (setUp_) Evaluate(queue);
        });
    });
}

bool TemporalBoostCooldown::Ready() const {
    Data::Progress* progress = Data::Progress::Instance();
    return listening_ && progress && BoostsReady();
}

void TemporalBoostCooldown::SetUp() {
    setUp_ = true;
    // isVisible starts false, so a first call with false would return early and leave the canvas
    // group untouched. Showing first makes a hide from Evaluate take effect.
    SetIsVisible(true);
    auto* usage = UsageOf(boostButton.Get());
    // Only stores the new end; the visibility follows at the next Evaluate.
    if (usage) usage->OnActivatable.Add(this, [this, usage](bool) { adsCooldownEnd = usage->NextUsageTime(); });
    adsCooldownEnd = usage ? usage->NextUsageTime() : 0;
    Evaluate(Data::Progress::Instance()->TemporalBoosts());
}

void TemporalBoostCooldown::OnEnable() {
    if (setUp_ && Ready()) Evaluate(Data::Progress::Instance()->TemporalBoosts());
}

void TemporalBoostCooldown::Evaluate(const Data::Progress::BoostQueue& running) {
    const TemporalCooldownView view = TemporalCooldownView::For(!running.empty(), adsCooldownEnd, Common::SyncTime::SyncedTime());
    // A pending delay may run on, as all it does is show the button; the next hide stops it first.
    if (view.visible) {
        SetIsVisible(true);
        return;
    }
    delayActionRoutine.Stop();
    SetIsVisible(false);
    // With the cooldown ending at 160 and the time at 100, the button returns after 60 seconds. An
    // inactive object starts no routine, and OnEnable evaluates again.
    if (IsActiveAndEnabled()) delayActionRoutine = StartRoutine(ShowAfter(std::max(0.0, view.showAgainIn)));
}

engine::Routine TemporalBoostCooldown::ShowAfter(double seconds) {
    // A wall-clock moment: neither the time scale nor a long frame may stretch it.
    co_await engine::WaitRealSeconds(seconds);
    SetIsVisible(true);
}

void TemporalBoostCooldown::SetIsVisible(bool visible) {
    engine::Animator* a = animator.Get();
    if (a) a->SetBool("HideOnCooldown", true);
    if (visible == isVisible) return;
    isVisible = visible;
    if (a) {
        a->SetBool("IconVisible", visible);
        a->SetTrigger("UpdateIconVisible");
    }
    if (engine::ui::CanvasGroup* g = group_.Get()) {
        // Taps are switched at once, while the alpha follows in OnFrame.
        g->interactable = visible;
        g->blocksRaycasts = visible;
    }
}

void TemporalBoostCooldown::OnFrame() {
    if (!setUp_ && Ready()) SetUp();
    engine::ui::CanvasGroup* g = group_.Get();
    if (setUp_ && g) {
        const float target = isVisible ? 1.0f : 0.0f;
        const float step = fadeSpeed * static_cast<float>(engine::Time::UnscaledFrameTime());
        // At 4 per second a full fade takes a quarter second. The min and max stop it at the
        // target: 0.95 plus a step of 0.08 gives 1.
        g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
    }
}

}  // namespace UI::Boosts
