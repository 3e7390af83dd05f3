#pragma once
// The publisher's facade for adverts and analytics. The game reaches it only through
// MovrelleLocator::getPlugin(), anew at each use, and every callback comes on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Movrelle {

enum class AdPlacement { Interstitial = 0, Rewarded = 1, Banner = 2, Native = 3 };
// Analytics back ends; an empty target list means all of them.
enum class AnalyticsNetwork { All = 0, Attribution = 1, Social = 2 };

std::string_view AdPlacementName(AdPlacement placement);

using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// A store product as analytics reports it.
struct ProductInfo {
    std::string id;
    double price = 0;
    std::string currency;
};

class IMovrelle {
public:
    virtual ~IMovrelle() = default;

    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void SetOptOut(bool allowCollectData) = 0;
    virtual void SetUserNew(bool isNewUser, bool allowPersonalized) = 0;
    virtual void ShowInterstitial() = 0;
    // onWatchCompleted: watched to the end, the reward is due; onClose: the advert has closed.
    virtual void ShowRewardedVideoAd(std::function<void()> onWatchCompleted, std::function<void()> onClose) = 0;
    virtual void ExecuteWithDelay(float delay, std::function<void()> callback) = 0;
    virtual void SetUserProperties(const std::vector<std::pair<std::string, AnalyticsValue>>& properties) = 0;
    virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters,
                           const std::vector<AnalyticsNetwork>& targets) = 0;
    virtual void SendEvent(const std::string& name, AnalyticsNetwork target) = 0;
    virtual void SendEventPurchaseReceived(const ProductInfo& product) = 0;
    virtual void SendEventPurchaseRestored(const ProductInfo& product) = 0;
    virtual void ImpressionLevelTrackPurchase(const ProductInfo& product) = 0;
    virtual void CallOnImpressionDataUpdate(const std::string& adUnitFormat, const std::string& networkName, double revenue,
                                            const std::string& currency, const std::string& title,
                                            const std::string& fullJson) = 0;
    virtual std::string GetReferrer() const = 0;
    virtual void CallOnRewardReceived() = 0;
    virtual void CallOnInterstitialDismissedEvent() = 0;
};

}  // namespace Movrelle
