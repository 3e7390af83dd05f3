#pragma once
// The game's single entry to adverts: paces interstitials, shows rewarded videos for a named place and
// rewards only a video watched to the end, reports each rewarded outcome to analytics, and tells the
// income controller before an advert covers the game (the short absence is not offline income).
//
// Times are the engine's unscaled time since start.

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/routine.h"
#include "framework/singleton_behaviour.h"
#include "services/movrelle/i_movrelle.h"

namespace Common {

class AdsWrapper : public Movrelle::Helpers::Singletons::SingletonBehaviour<AdsWrapper> {
public:
    static constexpr std::string_view FullTypeName = "Common.AdsWrapper";

    bool isInterstitialAllowed = true;
    float cooldownDuration = 75;
    float interstitialShowDelay = 0.35f;

    // Raised with the texts of the message the player should see ("Message_AdsUnavailable"); until the
    // game has message windows the message is logged.
    static inline engine::Event<const std::string&> OnMessage;
    // Every rewarded outcome: place, started, finished (what Utils::Analytics::LogAds reports as "ads").
    engine::Event<const std::string&, bool, bool> OnRewardedOutcome;

    void Init();
    bool IsInterstitialAllowed() const;
    void SetInterstitialAllowed(bool allowed) { isInterstitialAllowed = allowed; }
    bool IsRewardedVideoAvailable() const;
    float InterstitialAllowTime() const { return interstitialAllowTime; }

    void ShowInterstitial();
    void ShowInterstitialWithDelay();
    void ResetInterstitialAllowTime();
    // onSuccess runs only for a video watched to the end; onFail when it closed without that.
    void ShowRewardedVideo(const std::string& place, std::function<void()> onSuccess, std::function<void()> onFail);

private:
    static float Now();
    static void StartOfflineIgnoreCooldown();
    engine::Routine ShowAfter(float seconds);

    float interstitialAllowTime = 0;
};

}  // namespace Common
