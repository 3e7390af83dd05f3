/*
 * Stands between the game and the advert plugin. Interstitials pass a time gate that Init sets and
 * that each interstitial shown, or rewarded video completed, moves cooldownDuration ahead. Before
 * either kind is shown the income controller is told. A rewarded outcome goes to analytics first,
 * then to OnRewardedOutcome, then to the caller's callback.
 */
#include "economy/ads_wrapper.h"

#include <memory>

#include "economy/income_controller.h"
#include "engine/log.h"
#include "engine/time.h"
#include "framework/localizator.h"
#include "services/analytics/analytics.h"
#include "services/movrelle/movrelle_locator.h"

namespace Common {

float AdsWrapper::Now() { return static_cast<float>(engine::Time::UnscaledTime()); }

void AdsWrapper::Init() {
    interstitialAllowTime = Now() + cooldownDuration;
    Movrelle::MovrelleLocator::getPlugin();  // the back end starts loading its first adverts now
}

bool AdsWrapper::IsInterstitialAllowed() const {
    // The comparison is strict: with a cooldown of 75, an advert shown at 100 blocks the next up
    // to and including 175.
    return interstitialAllowTime < Now() && isInterstitialAllowed && Movrelle::MovrelleLocator::getPlugin().IsInterstitialLoaded();
}

bool AdsWrapper::IsRewardedVideoAvailable() const { return Movrelle::MovrelleLocator::getPlugin().IsRewardedVideoLoaded(); }

void AdsWrapper::StartOfflineIgnoreCooldown() {
    if (Gameplay::IncomeController* income = Gameplay::IncomeController::Instance()) income->StartOfflineIgnoreCooldown();
}

void AdsWrapper::ShowInterstitial() {
    if (!IsInterstitialAllowed()) {
        engine::Log::Info("AdsWrapper: Showing interstitial Declined. Reason: cooldown in progress");
        return;
    }
    StartOfflineIgnoreCooldown();
    Movrelle::MovrelleLocator::getPlugin().ShowInterstitial();
    interstitialAllowTime = Now() + cooldownDuration;
}

void AdsWrapper::ShowInterstitialWithDelay() {
    // An inactive or disabled wrapper drops the request; nothing is queued for later.
    if (IsActiveAndEnabled()) StartRoutine(ShowAfter(interstitialShowDelay));
}

engine::Routine AdsWrapper::ShowAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The gate is tested here, after the wait, so a cooldown that began during the delay still
    // holds the advert back.
    ShowInterstitial();
}

void AdsWrapper::ResetInterstitialAllowTime() { interstitialAllowTime = Now() + cooldownDuration; }

void AdsWrapper::ShowRewardedVideo(const std::string& place, std::function<void()> onSuccess, std::function<void()> onFail) {
    Movrelle::IMovrelle& plugin = Movrelle::MovrelleLocator::getPlugin();
    // With no video loaded neither callback runs: the outcome is raised with both flags false,
    // followed by OnMessage.
    if (!plugin.IsRewardedVideoLoaded()) {
        Utils::Analytics::LogAds(Movrelle::AdPlacement::Rewarded, place, false, false);
        OnRewardedOutcome.Raise(place, false, false);
        const std::string title = Movrelle::Localizator::ToLocalized("Message_AdsUnavailable_Title");
        const std::string body = Movrelle::Localizator::ToLocalized("Message_AdsUnavailable_Body");
        engine::Log::Info("Message_AdsUnavailable: " + title + " - " + body);
        OnMessage.Raise("Message_AdsUnavailable");
        return;
    }
    StartOfflineIgnoreCooldown();
    // A close that follows a completed watch reports nothing more: the outcome was reported already.
    auto completed = std::make_shared<bool>(false);
    // The callbacks may run after the wrapper is gone, so each tests self.Get() before touching
    // it. Analytics and the caller's callback do not depend on it and run either way.
    engine::Ref<AdsWrapper> self(this);
    plugin.ShowRewardedVideoAd(
        [self, place, completed, onSuccess] {
            *completed = true;
            Utils::Analytics::LogAds(Movrelle::AdPlacement::Rewarded, place, true, true);
            if (AdsWrapper* wrapper = self.Get()) {
                wrapper->interstitialAllowTime = Now() + wrapper->cooldownDuration;
                wrapper->OnRewardedOutcome.Raise(place, true, true);
            }
            if (onSuccess) onSuccess();
        },
        [self, place, completed, onFail] {
            if (*completed) return;
            Utils::Analytics::LogAds(Movrelle::AdPlacement::Rewarded, place, true, false);
            if (AdsWrapper* wrapper = self.Get()) wrapper->OnRewardedOutcome.Raise(place, true, false);
            if (onFail) onFail();
        });
}

}  // namespace Common
