/*
 * Gives the game its product-analytics back end, and supplies a local one that passes each call on
 * to LocalAnalytics under a single target name.
 */
#include "services/analytics/product_analytics.h"

#include "services/analytics/local_analytics.h"

namespace Utils {
namespace {

constexpr std::string_view target = "product";

std::unique_ptr<IProductAnalytics>& BackEnd() {
    static std::unique_ptr<IProductAnalytics> backEnd;
    return backEnd;
}

}  // namespace

void LocalProductAnalytics::LogEvent(const std::string& name, const Movrelle::AnalyticsParameters& properties) {
    // Goes straight to Write because Event takes its targets as AnalyticsNetwork values, and this
    // one is not among them.
    LocalAnalytics::Write("event", target, name, LocalAnalytics::ToJson(properties));
}

void LocalProductAnalytics::AddToUserProperty(const std::string& name, double amount) {
    LocalAnalytics::AddToUserProperty(name, amount, target);
}

void LocalProductAnalytics::SetUserProperty(const std::string& name, const Movrelle::AnalyticsValue& value) {
    LocalAnalytics::UserProperty(name, value, target);
}

IProductAnalytics& ProductAnalytics::Get() {
    auto& backEnd = BackEnd();
    // Created on first use, also after Reset or a Set with null.
    if (!backEnd) backEnd = std::make_unique<LocalProductAnalytics>();
    return *backEnd;
}

// Destroys the previous back end, so a reference from an earlier Get must not be used afterwards.
void ProductAnalytics::Set(std::unique_ptr<IProductAnalytics> backEnd) { BackEnd() = std::move(backEnd); }
void ProductAnalytics::Reset() { BackEnd().reset(); }

}  // namespace Utils
