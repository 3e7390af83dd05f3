#pragma once
// The window of a boost: it offers the ways to pay (an advert, hard money, or a free claim on the first
// use), counts a running advert cooldown down, and delivers the boost through the boosts controller
// exactly once after it was paid: when it closes, or when it is destroyed without closing (a scene
// change, quitting). A boost that would give nothing now is not offered: the window says it is not
// available yet and why, and offers it as soon as it is worth taking. T is the concrete window, B its
// kind of boost.

#include <string>
#include <string_view>

#include "economy/boosts_controller.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/type_names.h"
#include "economy/ads_wrapper.h"
#include "ui/boosts/boost_availability.h"
#include "ui/boosts/boost_timing.h"
#include "ui/modals/boost_offer.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/modal.h"
#include "ui/widgets/boost_icons.h"
#include "ui/widgets/ui_texts.h"
#include "data/progress.h"
#include "data/sync_time.h"

namespace UI::Modals {

template <class T, class B>
class BoostModal : public Modal<T> {
public:
    using Cause = Gameplay::BoostsController::ActivationCause;
    using Unavailability = UI::Boosts::Unavailability;

    engine::Ref<engine::SceneObject> timerUI;
    engine::Ref<engine::ui::Text> timer;
    engine::Ref<engine::SceneObject> activationUI;
    engine::Ref<engine::ui::Button> activateForAds;
    engine::Ref<engine::ui::Button> activateForHard;
    engine::Ref<engine::ui::Text> activateForHardPrice;
    int activateForHardPriceAmount = 10;
    engine::Ref<engine::ui::Button> claim;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> title, hint, body;
    engine::Ref<engine::ui::Button> closeButton;  // closes without taking an offer
    // Shown instead of the offers and the claim while the boost would give nothing, with the reason.
    engine::Ref<engine::SceneObject> unavailableUI;
    engine::Ref<engine::ui::Text> unavailableReason;

    // Opens the window of boost, already paid when preactivatedCause is not None.
    static T* Show(const B& boost, Cause preactivatedCause) {
        T* modal = T::Instantiate();
        if (modal) modal->Init(boost, preactivatedCause);
        return modal;
    }

    const B* Boost() const { return boost_; }
    Cause ActivationCause() const { return offer_.ActivationCause(); }
    bool IsActivated() const { return offer_.IsActivated(); }
    bool IsFirstUse() const { return offer_.IsFirstUse(); }
    // Offered, but worth nothing now: nothing can be taken or paid.
    bool IsUnavailable() const { return !IsActivated() && why_ != Unavailability::None; }
    Unavailability WhyUnavailable() const { return IsActivated() ? Unavailability::None : why_; }

    virtual void SetActivationCause(Cause cause) {
        offer_.Activate(cause);
        UpdateOfferView();
    }
    virtual void TryActivateForFree() {
        if (!IsUnavailable()) SetActivationCause(Cause::Free);
    }
    void TryActivateForAds() {
        if (IsUnavailable()) return;
        if (offer_.IsFirstUse()) return TryActivateForFree();
        if (IsActivated() || !boost_) return;
        engine::Ref<T> self(static_cast<T*>(this));
        Common::AdsWrapper::Instance()->ShowRewardedVideo(
            std::string(Common::SimpleNameOf(T::BoostTypeName)),
            [self] {
                if (T* modal = self.Get()) modal->SetActivationCause(Cause::Ads);
            },
            {});
    }
    void TryActivateForHard() {
        if (IsUnavailable()) return;
        if (offer_.IsFirstUse()) return TryActivateForFree();
        if (IsActivated()) return;
        Data::Progress* progress = Data::Progress::Instance();
        if (progress && progress->TryPayMoney(Common::Currency::Hard, activateForHardPriceAmount))
            SetActivationCause(Cause::Hard);
        else
            MessageModal::ShowHardNotEnough();
    }

protected:
    // Escape does what the close button does; a window without one stays.
    engine::ui::Button* BackButton() const override { return closeButton.Get(); }
    bool CloseByBack() override { return closeButton.Get() && Modal<T>::CloseByBack(); }
    void Init(const B& boost, Cause preactivatedCause) {
        boost_ = &boost;
        Gameplay::BoostsController* controller = Gameplay::BoostsController::Instance();
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        bool firstUse = controller && controller->TryGet(&boost, usage) && usage->UsageCount() == 0;
        usage_ = usage;
        offer_.Init(preactivatedCause, firstUse, [this](Cause cause) {
            // Never makes a controller while the game shuts down.
            if (Gameplay::BoostsController::IsInstanced()) Gameplay::BoostsController::Instance()->Activate(*boost_, cause);
        });
        if (boost.HardPrice() > 0) activateForHardPriceAmount = boost.HardPrice();
        Common::UI::SetTextIf(activateForHardPrice, std::to_string(activateForHardPriceAmount));
        if (auto* i = icon.Get()) Common::UI::BoostIcons::Apply(*i, boost.Icon());
        InitTexts(boost);
        why_ = boost.WhyUnavailable();
        UpdateOfferView();
        CheckAdsCooldown();
        if (preactivatedCause != Cause::None) SetActivationCause(preactivatedCause);
        if (IsUnavailable() && this->IsActiveAndEnabled()) this->StartRoutine(WaitUntilAvailable());
    }
    // The kind's texts.
    virtual void InitTexts(const B& boost) = 0;

    void OnCreate() override {
        Modal<T>::OnCreate();
        if (auto* b = activateForAds.Get()) b->OnClick.Add(this, [this] { TryActivateForAds(); });
        if (auto* b = activateForHard.Get()) b->OnClick.Add(this, [this] { TryActivateForHard(); });
        if (auto* b = closeButton.Get()) b->OnClick.Add(this, [this] { this->Hide(); });
        if (auto* b = claim.Get())
            b->OnClick.Add(this, [this] {
                if (offer_.IsFirstUse()) TryActivateForFree();
                this->Hide();
            });
    }
    void OnHide() override { offer_.DeliverOnce(); }
    // Paid but never closed (a scene change, quitting): the payment is not lost. At quit it is delivered
    // while everything is still there, before the progress is saved for the last time.
    void OnAppQuit() override { offer_.DeliverOnce(); }
    void OnDestroy() override {
        offer_.DeliverOnce();
        Modal<T>::OnDestroy();
    }

    void UpdateOfferView() {
        const bool unavailable = IsUnavailable();
        Common::UI::SetShownIf(activationUI, !IsActivated() && !unavailable);
        Common::UI::SetShownIf(activateForAds, offer_.ShowsPaidOffers());
        Common::UI::SetShownIf(activateForHard, offer_.ShowsPaidOffers());
        Common::UI::SetShownIf(claim, offer_.ShowsClaim() && !unavailable);
        // The reason takes the place of what the boost would give.
        Common::UI::SetShownIf(unavailableUI, unavailable);
        Common::UI::SetShownIf(body, !unavailable);
        if (unavailable) Common::UI::SetTextIf(unavailableReason, UI::Boosts::UnavailableReason(why_));
        if (IsActivated()) StopCountdown();
    }

    void CheckAdsCooldown() {
        double next = usage_ ? usage_->NextUsageTime() : 0;
        auto view = UI::Boosts::AdsCooldownView::For(next, Common::SyncTime::SyncedTime());
        if (auto* b = activateForAds.Get()) b->SetInteractable(view.interactable);
        if (view.interactable || IsActivated())
            StopCountdown();
        else
            StartCountdown(view.countdownEnd);
    }
    void StartCountdown(double endTime) {
        StopCountdown();
        Common::UI::SetShownIf(timerUI, true);
        if (this->IsActiveAndEnabled()) countdown_ = this->StartRoutine(Countdown(endTime));
    }
    void StopCountdown() {
        countdown_.Stop();
        Common::UI::SetShownIf(timerUI, false);
    }

    Gameplay::BoostsController::UsageInfo* usage_ = nullptr;
    BoostOffer<Cause> offer_;

private:
    // The player may build while the window is open (or a purchase may build for them).
    engine::Routine WaitUntilAvailable() {
        while (IsUnavailable()) {
            co_await engine::WaitSeconds(UI::Boosts::availabilityCheckPeriod);
            if (boost_) why_ = boost_->WhyUnavailable();
        }
        if (boost_) InitTexts(*boost_);
        UpdateOfferView();
        CheckAdsCooldown();
    }

    engine::Routine Countdown(double endTime) {
        while (true) {
            auto tick = UI::Boosts::CountdownTick::For(endTime, Common::SyncTime::SyncedTime());
            Common::UI::SetTextIf(timer, tick.text);
            co_await engine::WaitSeconds(1.0);
            if (!tick.goesOn) break;
        }
        CheckAdsCooldown();
    }

    const B* boost_ = nullptr;
    Unavailability why_ = Unavailability::None;
    engine::RoutineHandle countdown_;
};

}  // namespace UI::Modals
