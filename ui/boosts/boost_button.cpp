/*
 * Drives one boost button from the boosts controller's definition and usage record. Setup waits
 * until the controller is ready, tried on enable and then each frame, and subscribes to the usage
 * record once. After that UpdateUI fills the texts, the advert countdown re-arms itself through
 * CheckAdsCooldown, and OnFrame repeats the availability check and sets the pulse scale. A tap
 * goes through StepForTap, which decides whether payment comes before the boost's window.
 */
#include "ui/boosts/boost_button.h"

#include <cmath>
#include <numbers>
#include <random>

#include "data/progress.h"
#include "data/sync_time.h"
#include "engine/ambient_motion.h"
#include "engine/time.h"
#include "framework/init_framework.h"
#include "economy/ads_wrapper.h"
#include "ui/boosts/boost_availability.h"
#include "ui/boosts/boost_timing.h"
#include "ui/boosts/boost_usage.h"
#include "ui/modals/message_modal.h"
#include "ui/widgets/boost_icons.h"
#include "ui/widgets/ui_texts.h"

namespace UI::Boosts {
namespace {

using Cause = Gameplay::BoostsController::ActivationCause;

}  // namespace

// Looked up by name on each call, not cached; null while no controller exists, so callers check
// the result.
const Data::Boosts::Boost* BoostButton::Boost() const {
    if (!Gameplay::BoostsController::IsInstanced()) return nullptr;
    const Data::Boosts::Boost* boost = nullptr;
    Gameplay::BoostsController::Instance()->TryGet(boostName, boost);
    return boost;
}

void BoostButton::OnCreate() {
    button_ = Owner().GetComponent<engine::ui::Button>();
    if (auto* b = button_.Get()) b->OnClick.Add(this, [this] { Interact(); });
    // Each button pulses at its own pace.
    static std::mt19937 random{std::random_device{}()};
    activatableSpeedRatio = std::uniform_real_distribution<float>(0.618034f, 1.618034f)(random);
}

void BoostButton::OnEnable() {
    if (setUp_) UpdateUI();
    else if (BoostsReady())
        SetUp();
}

void BoostButton::SetUp() {
    // Set before subscribing and never cleared, so enabling the button again only refreshes it and
    // does not add the handlers twice.
    setUp_ = true;
    if (auto* usage = UsageOf(Boost())) {
        if (notificationEnabled) {
            // Watched is the opposite of activatable: becoming activatable starts the pulse, and a
            // tap or a new cooldown ends it.
            usage->OnActivatable.Add(this, [this](bool active) { SetNotificationWatched(!active); });
            if (auto* b = button_.Get()) b->OnClick.Add(this, [this] { SetNotificationWatched(true); });
            SetNotificationWatched(!usage->IsActivatable());
        }
        usage->OnActivatable.Add(this, [this](bool active) { SetIsVisible(active); });
        SetIsVisible(usage->IsActivatable());
    }
    UpdateUI();
}

void BoostButton::Interact() {
    const Data::Boosts::Boost* boost = Boost();
    if (!boost) return;
    auto* usage = UsageOf(boost);
    // A boost without a usage record does not count as a first use, so its configured payment
    // still applies.
    bool firstUse = usage && usage->UsageCount() == 0;
    switch (StepForTap(behaviour, firstUse, boost->IsAvailable())) {
    case TapStep::OpenOffer:
        Gameplay::BoostsController::Interact(*boost, Cause::None);
        break;
    case TapStep::WatchAdvertFirst:
        // The reward callback captures the boost and not this button, so it does not touch the
        // button when the advert ends.
        Common::AdsWrapper::Instance()->ShowRewardedVideo(
            boost->ClassName(), [boost] { Gameplay::BoostsController::Interact(*boost, Cause::Ads); }, {});
        break;
    case TapStep::PayHardFirst: {
        Data::Progress* progress = Data::Progress::Instance();
        if (progress && progress->TryPayMoney(Common::Currency::Hard, preactivateHardPrice))
            Gameplay::BoostsController::Interact(*boost, Cause::Hard);
        else
            Modals::MessageModal::ShowHardNotEnough();
        break;
    }
    }
}

void BoostButton::UpdateUI() {
    const Data::Boosts::Boost* boost = Boost();
    if (!boost) return;
    if (auto* i = icon.Get()) Common::UI::BoostIcons::Apply(*i, boost->Icon());
    Common::UI::SetTextIf(title, boost->ButtonTitle());
    Common::UI::SetTextIf(hint, boost->ButtonHint());
    Common::UI::SetTextIf(price, std::to_string(preactivateHardPrice));
    if (behaviour == Behaviour::PreactivateForAds) CheckAdsCooldown();
    CheckAvailable();
}

void BoostButton::CheckAvailable() {
    const Data::Boosts::Boost* boost = Boost();
    // A boost that cannot be found counts as available, which leaves the button in its normal
    // look.
    available_ = !boost || boost->IsAvailable();
    availabilityCheckIn_ = UI::Boosts::availabilityCheckPeriod;
    Common::UI::SetShownIf(unavailableMark, !available_);
    if (engine::ui::Image* f = face.Get()) {
        // The original colour is taken once, before any greying; reading it again later would
        // blend an already grey face and lose the colour to restore.
        if (!faceColorKept_) {
            faceColor_ = f->color;
            faceColorKept_ = true;
        }
        // Greyed towards the panel's muted tone, keeping a hint of its own colour.
        const engine::Color grey = engine::Color::Rgb(150, 150, 162);
        f->color = available_ ? faceColor_
                              : engine::Color{grey.r * 0.8f + faceColor_.r * 0.2f, grey.g * 0.8f + faceColor_.g * 0.2f,
                                              grey.b * 0.8f + faceColor_.b * 0.2f, faceColor_.a};
    }
    if (engine::ui::Image* i = icon.Get()) i->color.a = available_ ? 1.0f : 0.55f;
}

void BoostButton::CheckAdsCooldown() {
    auto* usage = UsageOf(Boost());
    // With a next use at 100 and the time at 90, the button is disabled and the countdown runs to
    // 101. Without a usage record the next use is 0, so the button is enabled.
    AdsCooldownView view = AdsCooldownView::For(usage ? usage->NextUsageTime() : 0, Common::SyncTime::SyncedTime());
    if (auto* b = button_.Get()) b->SetInteractable(view.interactable);
    Common::UI::SetShownIf(adsText, view.interactable);
    Common::UI::SetShownIf(adsTimerUI, !view.interactable);
    // The old countdown stops first so that two never write the same timer text.
    countdown_.Stop();
    if (IsActiveAndEnabled()) countdown_ = StartRoutine(Countdown(view.countdownEnd));
}

engine::Routine BoostButton::Countdown(double endTime) {
    while (true) {
        CountdownTick tick = CountdownTick::For(endTime, Common::SyncTime::SyncedTime());
        Common::UI::SetTextIf(adsTimer, tick.text);
        co_await engine::WaitSeconds(1.0);
        // Tested after the wait, so the last text stays up for its full second before the cooldown
        // is read again.
        if (!tick.goesOn) break;
    }
    CheckAdsCooldown();
}

void BoostButton::SetIsVisible(bool visible) {
    isVisible_ = visible;
    if (hideOnCooldown) Common::UI::SetShownIf(icon, visible);
}

void BoostButton::OnFrame() {
    if (!setUp_ && BoostsReady()) SetUp();
    // Whether the boost gives anything changes as the player builds; a look twice a second is enough.
    if (setUp_) {
        // Unscaled time keeps the checks running while the game is paused.
        availabilityCheckIn_ -= static_cast<float>(engine::Time::UnscaledFrameTime());
        if (availabilityCheckIn_ <= 0) CheckAvailable();
    }
    // The pulse of an available boost the player has not tapped yet; it fades out with the other ambient
    // motion when nobody touches the game, and the button rests at its own size.
    float scale = 1;
    if (IsPulsing()) {
        pulseTime_ += static_cast<float>(engine::Time::FrameTime()) * activatableSpeedRatio;
        const float wave = std::sin(pulseTime_ * 2 * std::numbers::pi_v<float>);
        // Squaring the sine keeps the scale from dropping below 1 and gives two swells per unit of
        // pulseTime_. At full ambient weight, pulseTime_ 0.25 gives a wave of 1 and a scale of
        // 1.07; at 0.5 it is back to 1.
        scale = 1 + 0.07f * engine::AmbientMotion::CurrentWeight() * wave * wave;
    }
    // Written every frame, so the size returns to 1 as soon as pulsing stops.
    Owner().SetLocalScale({scale, scale, 1});
}

}  // namespace UI::Boosts
