#pragma once
// The product-analytics back end, beside the publisher's facade: events with properties and user
// properties that are set or added to. The game reaches it through ProductAnalytics::Get(), which is
// the local one (lines of analytics.jsonl with the target "product") unless another is set.
// Fire-and-forget, main thread only.

#include <memory>
#include <string>

#include "services/movrelle/i_movrelle.h"

namespace Utils {

class IProductAnalytics {
public:
    virtual ~IProductAnalytics() = default;
    virtual void LogEvent(const std::string& name, const Movrelle::AnalyticsParameters& properties) = 0;
    virtual void AddToUserProperty(const std::string& name, double amount) = 0;
    virtual void SetUserProperty(const std::string& name, const Movrelle::AnalyticsValue& value) = 0;
};

class LocalProductAnalytics : public IProductAnalytics {
public:
    void LogEvent(const std::string& name, const Movrelle::AnalyticsParameters& properties) override;
    void AddToUserProperty(const std::string& name, double amount) override;
    void SetUserProperty(const std::string& name, const Movrelle::AnalyticsValue& value) override;
};

class ProductAnalytics {
public:
    static IProductAnalytics& Get();
    static void Set(std::unique_ptr<IProductAnalytics> backEnd);
    static void Reset();
};

}  // namespace Utils
