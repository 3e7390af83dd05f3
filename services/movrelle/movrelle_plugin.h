#pragma once
// The local advert back end: adverts a player really watches. An advert is a full-window card (see
// advert_card.h) with a countdown and a close button, shown over the game for adSeconds of unscaled
// time. While it shows, the game gets no pointer input and is told what a phone tells it: focus lost
// and pause when the advert opens, resume and focus when it closes.
//
// - Watched to the end: onWatchCompleted, then onClose. Closed early: onClose only. Both come on the
//   main thread in the frame after the game resumed, each at most once, never after the app quit.
// - After each advert the next one "loads" for reloadSeconds; a request while one shows, or while none
//   is loaded, is refused (logged, no callback).
// - With failing set (--ads fail) nothing ever loads.
// Analytics events and purchase reports are logged and kept in SentEvents(); they and the user
// properties are written to the local analytics file (services/analytics/local_analytics.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "services/movrelle/i_movrelle.h"

namespace Movrelle {

class AdvertCard;

class MovrellePlugin : public engine::Component, public IMovrelle {
public:
    double adSeconds = 5;
    double reloadSeconds = 8;
    double firstLoadSeconds = 1;
    bool failing = false;

    struct SentEvent {
        std::string name;
        AnalyticsParameters parameters;
    };

    // True while an advert covers the game: game input is not for the game then.
    static bool IsCoveringGame();

    engine::Event<AdPlacement> OnAdvertShown;
    engine::Event<AdPlacement, bool> OnAdvertClosed;  // placement, watched to the end

    bool IsShowing() const { return showing.has_value(); }
    // Seconds left on the countdown of the advert that shows; 0 when none does.
    double SecondsLeft() const;
    const std::vector<SentEvent>& SentEvents() const { return sentEvents; }
    // Closes the advert that shows as the close button does.
    void CloseEarly();
    // The card with its close button (inactive while no advert shows).
    AdvertCard* Card() const { return card; }

    bool IsInterstitialLoaded() const override;
    bool IsRewardedVideoLoaded() const override;
    void SetOptOut(bool allowCollectData) override;
    void SetUserNew(bool isNewUser, bool allowPersonalized) override;
    void ShowInterstitial() override;
    void ShowRewardedVideoAd(std::function<void()> onWatchCompleted, std::function<void()> onClose) override;
    void ExecuteWithDelay(float delay, std::function<void()> callback) override;
    void SetUserProperties(const std::vector<std::pair<std::string, AnalyticsValue>>& properties) override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters,
                   const std::vector<AnalyticsNetwork>& targets) override;
    void SendEvent(const std::string& name, AnalyticsNetwork target) override;
    void SendEventPurchaseReceived(const ProductInfo& product) override;
    void SendEventPurchaseRestored(const ProductInfo& product) override;
    void ImpressionLevelTrackPurchase(const ProductInfo& product) override;
    void CallOnImpressionDataUpdate(const std::string& adUnitFormat, const std::string& networkName, double revenue,
                                    const std::string& currency, const std::string& title, const std::string& fullJson) override;
    std::string GetReferrer() const override { return {}; }
    void CallOnRewardReceived() override {}
    void CallOnInterstitialDismissedEvent() override {}

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    struct Showing {
        AdPlacement placement;
        double endsAt;
        std::function<void()> onWatchCompleted;
        std::function<void()> onClose;
    };

    // Logged, kept in SentEvents and written to the local analytics file.
    void Record(std::string_view kind, const std::string& name, const AnalyticsParameters& parameters,
                const std::vector<AnalyticsNetwork>& targets);
    bool IsLoaded(double readyAt) const;
    bool TryShow(AdPlacement placement, std::function<void()> onWatchCompleted, std::function<void()> onClose);
    void Finish(bool watchedToTheEnd);
    void RunDueCallbacks();
    static double Now();

    std::optional<Showing> showing;
    double interstitialReadyAt = 0;
    double rewardedReadyAt = 0;
    std::vector<std::function<void()>> dueCallbacks;  // after the resume has reached the game
    struct Delayed {
        double at;
        std::function<void()> callback;
    };
    std::vector<Delayed> delayed;
    std::vector<SentEvent> sentEvents;
    bool quitting = false;
    bool closeRequested = false;  // the close button was tapped; handled in the next frame
    AdvertCard* card = nullptr;
};

}  // namespace Movrelle
