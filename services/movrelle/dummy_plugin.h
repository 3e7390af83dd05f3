/*
 * Answers IMovrelle calls with empty bodies or fixed values, so a caller can use the facade
 * without first checking whether adverts exist. MovrelleLocator makes it as a last resort and then
 * keeps handing out the same object.
 */
#pragma once
// The facade when no advert back end exists: nothing loads, nothing shows, nothing is sent. A rewarded
// video asked of it never calls back.

#include "services/movrelle/i_movrelle.h"

namespace Movrelle {

class DummyPlugin : public IMovrelle {
public:
    // Nothing in this class writes the two flags. Setting one to true changes only what the
    // matching query answers: the Show calls still do nothing.
    bool interstitialLoaded = false;
    bool rewardedVideoLoaded = false;

    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    bool IsRewardedVideoLoaded() const override { return rewardedVideoLoaded; }
    void SetOptOut(bool) override {}
    void SetUserNew(bool, bool) override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideoAd(std::function<void()>, std::function<void()>) override {}
    // The callback is dropped, neither run at once nor kept: ExecuteWithDelay(2, f) never runs f.
    void ExecuteWithDelay(float, std::function<void()>) override {}
    void SetUserProperties(const std::vector<std::pair<std::string, AnalyticsValue>>&) override {}
    void SendEvent(const std::string&, const AnalyticsParameters&, const std::vector<AnalyticsNetwork>&) override {}
    void SendEvent(const std::string&, AnalyticsNetwork) override {}
    void SendEventPurchaseReceived(const ProductInfo&) override {}
    void SendEventPurchaseRestored(const ProductInfo&) override {}
    void ImpressionLevelTrackPurchase(const ProductInfo&) override {}
    void CallOnImpressionDataUpdate(const std::string&, const std::string&, double, const std::string&, const std::string&,
                                    const std::string&) override {}
    std::string GetReferrer() const override { return {}; }
    void CallOnRewardReceived() override {}
    void CallOnInterstitialDismissedEvent() override {}
};

}  // namespace Movrelle
