/*
 * Runs one simulated advert at a time and logs the game's analytics calls. A show request passes
 * through TryShow, which fills showing, raises the card and pauses the game; OnFrame then watches
 * the clock and the close flag and hands over to Finish, which resumes the game and starts the
 * reload wait. Finish only queues the caller's callbacks, and RunDueCallbacks runs them at the
 * start of a later frame. OnCreate must have made the card before an advert can show, and after
 * OnAppQuit requests are refused and queued work is gone.
 */
#include "services/movrelle/movrelle_plugin.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "engine/time.h"
#include "services/analytics/local_analytics.h"
#include "services/movrelle/advert_card.h"

namespace Movrelle {
namespace {

// Kept outside the component so that IsCoveringGame can answer without a plugin instance at hand.
struct PluginStatics {
    bool covering = false;
};
PluginStatics& Statics() { return engine::FreshStatic<MovrellePlugin, PluginStatics>(); }

std::string ValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Bool is tested before the numeric branch, because std::to_string would turn true
            // into 1. Strings get quotes, so the text "true" and the flag true look different in
            // the log.
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return "\"" + v + "\"";
            else return std::to_string(v);
        },
        value);
}

}  // namespace

std::string_view AdPlacementName(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::Interstitial: return "Interstitial";
        case AdPlacement::Rewarded: return "Rewarded";
        case AdPlacement::Banner: return "Banner";
        case AdPlacement::Native: return "Native";
    }
    // Reached only by a value outside the four cases. With no default label, a compiler can warn
    // when a new enumerator is left out above.
    return "Unknown";
}

bool MovrellePlugin::IsCoveringGame() { return Statics().covering; }

// One clock for the countdown, the reload waits and the delayed callbacks. It is unscaled, so a
// game that sets its time scale to zero does not stall them.
double MovrellePlugin::Now() { return engine::Time::UnscaledTime(); }

void MovrellePlugin::OnCreate() {
    interstitialReadyAt = rewardedReadyAt = Now() + firstLoadSeconds;
    engine::SceneObject* cardObject = engine::Current().CreateObject("AdvertCard", &Owner(), false);
    card = cardObject->AddComponent<AdvertCard>();
    // The tap only sets a flag; OnFrame does the closing, so Finish does not switch the card off
    // from inside the card's own callback.
    card->onClose = [this] { closeRequested = true; };
}

void MovrellePlugin::OnDestroy() {
    // The flag is not part of this object and would stay true after it. It is cleared only if this
    // plugin's advert set it.
    if (showing) Statics().covering = false;
}

void MovrellePlugin::OnAppQuit() {
    // Nothing may call back into a game that has quit.
    quitting = true;
    // Dropping the advert also drops its two callbacks. Finish is not called, so no resume and no
    // OnAdvertClosed go out during the quit.
    showing.reset();
    dueCallbacks.clear();
    delayed.clear();
    Statics().covering = false;
}

// Both formats count as not loaded while an advert shows, whatever their own ready times. After an
// interstitial that ends at 100 s with reloadSeconds 8, this answers false for interstitials until
// 108 s.
bool MovrellePlugin::IsLoaded(double readyAt) const { return !failing && !showing && Now() >= readyAt; }
bool MovrellePlugin::IsInterstitialLoaded() const { return IsLoaded(interstitialReadyAt); }
bool MovrellePlugin::IsRewardedVideoLoaded() const { return IsLoaded(rewardedReadyAt); }

// The end time can pass before OnFrame notices it, hence the floor at 0.
double MovrellePlugin::SecondsLeft() const { return showing ? std::max(0.0, showing->endsAt - Now()) : 0; }

void MovrellePlugin::ShowInterstitial() { TryShow(AdPlacement::Interstitial, nullptr, nullptr); }

void MovrellePlugin::ShowRewardedVideoAd(std::function<void()> onWatchCompleted, std::function<void()> onClose) {
    TryShow(AdPlacement::Rewarded, std::move(onWatchCompleted), std::move(onClose));
}

// Returns false when refused, and the callbacks passed in are then discarded without being called.
// Any placement other than Rewarded is checked against the interstitial's ready time.
bool MovrellePlugin::TryShow(AdPlacement placement, std::function<void()> onWatchCompleted, std::function<void()> onClose) {
    const bool rewarded = placement == AdPlacement::Rewarded;
    if (quitting || showing || !(rewarded ? IsRewardedVideoLoaded() : IsInterstitialLoaded())) {
        engine::Log::Warning(std::string("Movrelle: ") + std::string(AdPlacementName(placement)) +
                             (showing ? " refused: an advert is showing" : " refused: none is loaded"));
        return false;
    }
    // The end is fixed here: at 20 s with adSeconds 5 the advert ends at 25 s, and changing
    // adSeconds meanwhile does not move it.
    showing = Showing{placement, Now() + adSeconds, std::move(onWatchCompleted), std::move(onClose)};
    Statics().covering = true;
    // A request left over from before would close this advert in its first frame.
    closeRequested = false;
    card->Owner().SetActive(true);
    card->Show(rewarded, adSeconds);
    engine::Log::Info(std::string("Movrelle: showing ") + std::string(AdPlacementName(placement)));
    // The advert takes the screen: the game loses focus and pauses, as on a phone.
    engine::Engine& e = engine::Current();
    // Sent after all the state is set, so a handler that asks IsShowing or IsCoveringGame already
    // sees the advert. Finish sends the two in the reverse order.
    e.NotifyFocus(false);
    e.NotifyPause(true);
    OnAdvertShown.Raise(placement);
    return true;
}

void MovrellePlugin::CloseEarly() {
    // Finishes at once instead of waiting for OnFrame, but the onClose callback still goes through
    // dueCallbacks.
    if (showing) Finish(false);
}

// Needs showing to be set, as it is dereferenced at once; both callers check that first.
void MovrellePlugin::Finish(bool watchedToTheEnd) {
    // Moved out and cleared before anything is notified, so handlers of the resume find no advert
    // showing, while the placement and callbacks stay at hand in ended.
    Showing ended = std::move(*showing);
    showing.reset();
    Statics().covering = false;
    card->Owner().SetActive(false);
    // The wait counts from the close, not from the opening, and only the format just shown gets
    // it; the other keeps its own ready time.
    const double readyAt = Now() + reloadSeconds;
    (ended.placement == AdPlacement::Rewarded ? rewardedReadyAt : interstitialReadyAt) = readyAt;
    engine::Engine& e = engine::Current();
    e.NotifyPause(false);
    e.NotifyFocus(true);
    // Callbacks wait for the next frame, so the game has resumed when they run.
    if (watchedToTheEnd && ended.onWatchCompleted) dueCallbacks.push_back(std::move(ended.onWatchCompleted));
    // Queued behind onWatchCompleted, which keeps the promised order of the two.
    if (ended.onClose) dueCallbacks.push_back(std::move(ended.onClose));
    engine::Log::Info(std::string("Movrelle: ") + std::string(AdPlacementName(ended.placement)) +
                      (watchedToTheEnd ? " watched to the end" : " closed early"));
    OnAdvertClosed.Raise(ended.placement, watchedToTheEnd);
}

void MovrellePlugin::RunDueCallbacks() {
    std::vector<std::function<void()>> due;
    // Swapped out because a callback may end up in Finish and add to dueCallbacks; the loop's
    // vector must not change under it. What is added now waits for the next frame.
    due.swap(dueCallbacks);
    for (auto& callback : due) {
        // Checked before each callback, since the one before may have quit the game; the rest are
        // then dropped.
        if (quitting || engine::Current().IsQuitting()) return;
        callback();
    }
}

void MovrellePlugin::OnFrame() {
    if (quitting) return;
    // Must come before the Finish calls below, otherwise callbacks would run in the same frame as
    // the resume.
    RunDueCallbacks();
    if (showing) {
        // The close request wins over the clock: with the end at 25 s, a tap handled in a frame at
        // 25.1 s still counts as closed early, so onWatchCompleted does not run.
        if (closeRequested)
            Finish(false);
        else if (Now() >= showing->endsAt)
            Finish(true);
        else
            card->SetSecondsLeft(SecondsLeft());
    }
    // Also cleared when nothing was showing, so a stray tap does not carry over.
    closeRequested = false;
    if (!delayed.empty()) {
        const double now = Now();
        std::vector<Delayed> ready;
        std::erase_if(delayed, [&](Delayed& d) {
            if (d.at > now) return false;
            ready.push_back(std::move(d));
            return true;
        });
        // Called only once delayed is settled, as a callback may call ExecuteWithDelay and grow
        // that vector. Callbacks due in the same frame run in the order they were added, not by
        // due time.
        for (auto& d : ready) d.callback();
    }
}

void MovrellePlugin::ExecuteWithDelay(float delay, std::function<void()> callback) {
    // An empty callback is ignored and a negative delay counts as 0. Even then the callback runs
    // from OnFrame, not from inside this call.
    if (callback && !quitting) delayed.push_back({Now() + std::max(0.0f, delay), std::move(callback)});
}

void MovrellePlugin::SetOptOut(bool allowCollectData) {
    engine::Log::Info(std::string("Movrelle: data collection ") + (allowCollectData ? "allowed" : "refused"));
}

void MovrellePlugin::SetUserNew(bool isNewUser, bool allowPersonalized) {
    engine::Log::Info(std::string("Movrelle: ") + (isNewUser ? "new" : "returning") + " user, personalised adverts " +
                      (allowPersonalized ? "allowed" : "refused"));
    Utils::LocalAnalytics::Write("user", "all", "user_new", {{"new_user", isNewUser}, {"personalized_ads", allowPersonalized}});
}

void MovrellePlugin::SetUserProperties(const std::vector<std::pair<std::string, AnalyticsValue>>& properties) {
    // Not logged: several are set every second, and the analytics file keeps each of them already.
    for (const auto& [name, value] : properties) Utils::LocalAnalytics::UserProperty(name, value);
}

// Shared path of the events and purchase reports. A restored product "gems" is logged as:
// Movrelle: purchase purchase_restored product="gems". User properties bypass it and so do not
// appear in SentEvents.
void MovrellePlugin::Record(std::string_view kind, const std::string& name, const AnalyticsParameters& parameters,
                            const std::vector<AnalyticsNetwork>& targets) {
    std::string line = "Movrelle: " + std::string(kind) + " " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + ValueText(value);
    engine::Log::Info(line);
    sentEvents.push_back({name, parameters});
    Utils::LocalAnalytics::Write(kind, Utils::LocalAnalytics::TargetName(targets), name, Utils::LocalAnalytics::ToJson(parameters));
}

void MovrellePlugin::SendEvent(const std::string& name, const AnalyticsParameters& parameters,
                               const std::vector<AnalyticsNetwork>& targets) {
    Record("event", name, parameters, targets);
}

void MovrellePlugin::SendEvent(const std::string& name, AnalyticsNetwork target) { Record("event", name, {}, {target}); }

void MovrellePlugin::SendEventPurchaseReceived(const ProductInfo& product) {
    Record("purchase", "purchase_received", {{"product", product.id}, {"price", product.price}, {"currency", product.currency}}, {});
}

void MovrellePlugin::SendEventPurchaseRestored(const ProductInfo& product) {
    Record("purchase", "purchase_restored", {{"product", product.id}}, {});
}

void MovrellePlugin::ImpressionLevelTrackPurchase(const ProductInfo& product) {
    Record("purchase", "purchase_impression", {{"product", product.id}, {"price", product.price}, {"currency", product.currency}}, {});
}

// The last two arguments are ignored; format, network, revenue and currency are what gets
// recorded.
void MovrellePlugin::CallOnImpressionDataUpdate(const std::string& adUnitFormat, const std::string& networkName, double revenue,
                                                const std::string& currency, const std::string&, const std::string&) {
    Record("event", "impression", {{"format", adUnitFormat}, {"network", networkName}, {"revenue", revenue}, {"currency", currency}}, {});
}

}  // namespace Movrelle
