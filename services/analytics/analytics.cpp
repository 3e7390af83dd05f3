/*
 * Reports the player's sessions, purchases, adverts, building progress and records as events and
 * user properties. OnFirstFrame starts SetUp, which waits for the game, subscribes to its changes,
 * reports the session and the tutorial, and then polls once a second. Counts and records live in
 * the engine's settings, while the steps last seen per element are held in knownSteps. Raising
 * OnEventLogged ties the parts together: once Listen has run, each raise sets the "since event"
 * counters back to zero.
 */
#include "services/analytics/analytics.h"

#include <charconv>
#include <cstdio>

#include "data/buildings.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/extensions.h"
#include "services/analytics/product_analytics.h"
#include "services/analytics/tutorial_progress.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/store/purchase_failure_reason.h"

namespace Utils {
namespace {

constexpr std::string_view sessionsKey = "SessionsCount";
constexpr std::string_view adRewardedKey = "AdRewardedCount";

struct AnalyticsStatics {
    engine::Event<> onEventLogged;
    std::shared_ptr<AnalyticsGame> game;
};
AnalyticsStatics& Shared() { return engine::FreshStatic<AnalyticsStatics, AnalyticsStatics>(); }

engine::Settings& Settings() { return engine::Current().GetSettings(); }
Movrelle::IMovrelle& Plugin() { return Movrelle::MovrelleLocator::getPlugin(); }

void SetUserProperty(const std::string& name, Movrelle::AnalyticsValue value) { Plugin().SetUserProperties({{name, std::move(value)}}); }

// Shared by IncStatistic and ResetStatistic, so that both reach the same saved entry.
std::string StatisticKey(std::string_view name) { return "Stat_" + std::string(name); }

// Part of a saved key ("MoneySoftMax") and, in lower case, of a property ("money_soft"): a changed
// name here would lose the stored record and split the reports.
std::string_view CurrencyName(Common::Currency currency) { return currency == Common::Currency::Soft ? "Soft" : "Hard"; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A float as the double of its shortest decimal text (2.5, 0.119), not of its binary value
// (0.1193317398...): what a reader of the reports expects.
double ShortestDouble(float value) {
    // Long enough for the shortest form of any float. to_chars writes no terminating zero, so
    // from_chars is given the end it returned. For 0.1f a plain cast would give 0.10000000149...,
    // this gives 0.1.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

// For the log: %g keeps six significant digits, so 12.345678 reads 12.3457.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

engine::Event<>& Analytics::OnEventLogged() { return Shared().onEventLogged; }

int Analytics::SessionsCount() { return Settings().GetInt(sessionsKey, 0); }
void Analytics::SetSessionsCount(int count) { Settings().SetInt(sessionsKey, count); }
int Analytics::AdRewardedCount() { return Settings().GetInt(adRewardedKey, 0); }
void Analytics::SetAdRewardedCount(int count) { Settings().SetInt(adRewardedKey, count); }

// The statics share ownership of the game; the raw pointer from Game() is null until one is set
// and must not be kept across another UseGame.
void Analytics::UseGame(std::shared_ptr<AnalyticsGame> game) { Shared().game = std::move(game); }
AnalyticsGame* Analytics::Game() { return Shared().game.get(); }

// Returns the count after this increment; a name never counted reads as 0, so its first call
// returns 1.
int Analytics::IncStatistic(std::string_view name) {
    const std::string key = StatisticKey(name);
    const int value = Settings().GetInt(key, 0) + 1;
    Settings().SetInt(key, value);
    return value;
}

// Deleting the key equals storing 0, because IncStatistic reads a missing key as 0. The returned 0
// is the new count.
int Analytics::ResetStatistic(std::string_view name) {
    Settings().DeleteKey(StatisticKey(name));
    return 0;
}

// Keeps the highest amount seen per currency. True means a new record was saved, and amount then
// holds the value converted back from the saved float; otherwise amount is left as it was.
bool Analytics::UpdateMoneyMax(Common::Currency currency, double& amount) {
    // Amounts outgrow a float by far; their eighth root does not.
    const float fitted = Common::Extensions::FitToFloat(amount);
    const std::string key = "Money" + std::string(CurrencyName(currency)) + "Max";
    // Compared in the fitted form, so a rise too small to change the float is no record. Written
    // as a negated "greater" so that a NaN is turned away as well.
    if (!(fitted > Settings().GetFloat(key, 0))) return false;
    Settings().SetFloat(key, fitted);
    amount = Common::Extensions::FitToDouble(fitted);
    return true;
}

void Analytics::LogAds(Movrelle::AdPlacement type, const std::string& place, bool started, bool finished) {
    Plugin().SendEvent("ads", {{"type", std::string(Movrelle::AdPlacementName(type))}, {"place", place}, {"started", started}, {"finished", finished}},
                       {});
    // An advert counts as rewarded once it was both started and finished; other calls still send
    // the "ads" event and raise OnEventLogged.
    if (type == Movrelle::AdPlacement::Rewarded && started && finished) {
        const int count = AdRewardedCount() + 1;
        SetAdRewardedCount(count);
        SetUserProperty("ad_rewarded_count", int64_t{count});
    }
    OnEventLogged().Raise();
}

// A failure, if present, decides the event, and `restore` then tells whether a restoration failed.
// Without one the product's price and currency go to the plugin.
void Analytics::LogIAP(const Store::Product& product, bool isRestoration, std::optional<Store::PurchaseFailureReason> failure) {
    Movrelle::IMovrelle& plugin = Plugin();
    if (failure) {
        plugin.SendEvent("IAP_failed", {{"cause", std::string(Store::NameOf(*failure))}, {"restore", isRestoration}}, {});
    } else {
        const Movrelle::ProductInfo info{product.id, product.localizedPrice, product.isoCurrencyCode};
        // A restoration brings no new payment, so it skips the purchase tracking that a fresh
        // purchase goes through.
        if (isRestoration) {
            plugin.SendEventPurchaseRestored(info);
        } else {
            plugin.ImpressionLevelTrackPurchase(info);
            plugin.SendEventPurchaseReceived(info);
        }
    }
    OnEventLogged().Raise();
}

void Analytics::OnFirstFrame() { StartRoutine(SetUp()); }

engine::Routine Analytics::SetUp() {
    // Game() is looked up again at each check, since the game may be set after this routine
    // starts. The second wait asks about initialisation once gameplay exists.
    co_await engine::WaitUntil([] { return Game() && Game()->HasGameplay(); });
    co_await engine::WaitUntil([] { return Game() && Game()->IsGameplayInitialized(); });
    co_await engine::WaitSeconds(1);
    // Must precede CheckSession: that raises OnEventLogged, and the listener added here is what
    // clears the "since event" counts saved by the previous run.
    Listen();
    CheckSession();
    CheckTutorial();
    setUp = true;
    while (true) {
        ReportEverySecond();
        co_await engine::WaitSeconds(1);
    }
}

// Notes the steps already reached in owned buildings. Without it, an element saved at step 4 would
// look new when it moves to step 5, and be reported as started again. Buildings the catalogue does
// not know are passed over.
void Analytics::RememberSteps() {
    const Data::Progress* progress = Data::Progress::Instance();
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    if (!progress || !catalogue) return;
    for (const auto& owned : progress->OwnedBuildings()) {
        const Data::Buildings::BuildingInfo* info = (*catalogue)[owned.name];
        if (!info) continue;
        for (const auto& element : info->EditorElements())
            knownSteps[{owned.name, element.Element()}] = progress->GetElementStep(owned.name, element.Element());
    }
}

// Needs a game to be set, which SetUp has waited for; Game() is used below without a check.
void Analytics::Listen() {
    OnEventLogged().Add(this, [this] { ResetSinceEventCounters(); });
    if (Data::Progress* progress = Data::Progress::Instance()) {
        // Comes before the subscription, so that the first change is compared with the saved step
        // and not with 0.
        RememberSteps();
        progress->OnElementStepChanged.Add(this, [this](const std::string& building, const Data::Element* element, int step) {
            OnElementStep(building, element, step);
        });
        progress->OnMoneySoftIncrementLevelChanged.Add(this, [this](int level) { ReportUpgrade("tap", level); });
        progress->OnBankTimeLevelChanged.Add(this, [this](int level) { ReportUpgrade("bank", level); });
        progress->OnOwnedBuildingsChanged.Add(this, [this](const Data::Progress::OwnedList& owned) { OnOwnedBuildings(owned); });
    }
    // A game may have no such event; taps then go uncounted.
    if (engine::Event<>* taps = Game()->IncrementIncome())
        taps->Add(this, [] { ProductAnalytics::Get().AddToUserProperty("taps_for_income_count", 1); });
    Game()->FollowMenuBusy(this, [this](bool busy) { OnUIBusy(busy); });
}

// The count is saved before anything is sent, and the raise after app_start makes the session the
// event from which upgrades and builds are counted.
void Analytics::CheckSession() {
    const int count = SessionsCount() + 1;
    SetSessionsCount(count);
    SetUserProperty("sessions_count", int64_t{count});
    Plugin().SendEvent("app_start", {{"session", int64_t{count}}}, {});
    // A first run reads 0 and counts 1, which marks the user as new; later runs count 2 or more.
    Plugin().SetUserNew(count == 1, Movrelle::MovrelleLocator::Privacy().canShowPersonalizedAds);
    OnEventLogged().Raise();
    engine::Log::Info("Session #" + std::to_string(count));
}

void Analytics::CheckTutorial() {
    // A tutorial that does not exist is reported as not finished, and nothing is subscribed for
    // it. One that exists but is unfinished sets the property later, when it is finalized.
    const bool finished = TutorialProgress::Exists() && TutorialProgress::IsFinalized();
    SetUserProperty("tutorial_finished", finished);
    if (TutorialProgress::Exists() && !finished)
        TutorialProgress::OnFinalized().Add(this, [] { SetUserProperty("tutorial_finished", true); });
}

// Clears the saved counts and the reported properties together, so that the two agree until the
// next increment.
void Analytics::ResetSinceEventCounters() {
    ResetStatistic(paramUpgradesCountSinceEvent);
    ResetStatistic(paramBuildCountSinceEvent);
    Plugin().SetUserProperties({{std::string(paramUpgradesCountSinceEvent), int64_t{0}}, {std::string(paramBuildCountSinceEvent), int64_t{0}}});
}

void Analytics::OnElementStep(const std::string& buildingName, const Data::Element* element, int step) {
    // An element not seen before is inserted with step 0. The new step is stored before anything
    // is reported, and the old one decides which event this is.
    int& known = knownSteps[{buildingName, element}];
    const int previous = known;
    known = step;
    AnalyticsGame* game = Game();
    // An element starts with its first purchase, however many steps that bought (a start bonus buys
    // ten at once); an element of one step only starts.
    ElementEvent event = ElementEvent::None;
    // With 10 steps, going from 0 to 10 is a start, and from 9 to 10 a finish. The test previous <
    // step keeps a repeated or lowered step from finishing the element twice.
    if (previous <= 0 && step >= 1)
        event = ElementEvent::element_started;
    else if (game && game->HasCurrentBuilding() && step == game->StepsCount(element) && previous < step)
        event = ElementEvent::element_finished;
    if (event != ElementEvent::None) {
        const std::string name = event == ElementEvent::element_started ? "element_started" : "element_finished";
        const std::string elementName = element ? element->Name() : std::string();
        Plugin().SendEvent(name, {{"element", elementName}, {"building", buildingName}}, {});
        engine::Log::Info(name + " " + elementName + " " + buildingName);
        if (event == ElementEvent::element_finished) {
            Plugin().SendEvent("fb_mobile_achievement_unlocked", Movrelle::AnalyticsNetwork::Social);
            Plugin().SendEvent("el_complete", Movrelle::AnalyticsNetwork::Attribution);
        }
        // Checked after a start as well as a finish, because a start that buys all the steps of
        // the last element can complete the building.
        if (game && game->HasCurrentBuilding() && game->IsBuildingComplete()) {
            Plugin().SendEvent("building_complete", {{"building", buildingName}}, {});
            engine::Log::Info("building_complete " + buildingName);
        }
        OnEventLogged().Raise();
    }
    // Counted after the raise above, which has just cleared the "since event" count: a step that
    // caused an event is thus the first one after it and reports 1. The total in paramBuildCount
    // is not cleared.
    SetUserProperty(std::string(paramBuildCount), int64_t{IncStatistic(paramBuildCount)});
    SetUserProperty(std::string(paramBuildCountSinceEvent), int64_t{IncStatistic(paramBuildCountSinceEvent)});
}

// Raises no OnEventLogged, so upgrades add up in the "since event" count until some other event
// clears it. The entity becomes part of the property's name: "tap" gives "upgrade_tap_level".
void Analytics::ReportUpgrade(std::string_view entity, int level) {
    SetUserProperty("upgrade_" + std::string(entity) + "_level", int64_t{level});
    SetUserProperty(std::string(paramUpgradesCount), int64_t{IncStatistic(paramUpgradesCount)});
    SetUserProperty(std::string(paramUpgradesCountSinceEvent), int64_t{IncStatistic(paramUpgradesCountSinceEvent)});
}

void Analytics::OnOwnedBuildings(const Data::Progress::OwnedList& owned) {
    if (owned.empty()) return;
    // The last entry is taken as the building just started and the list's length as its place:
    // with three owned, the order is 3.
    const std::string& name = owned.back().name;
    ProductAnalytics::Get().LogEvent("building_started", {{"building", name}, {"order", static_cast<int64_t>(owned.size())}});
    engine::Log::Info("building_started " + name);
}

// Measures how long the menu stays busy and keeps the longest time. Pressed at 10 s and released
// at 12.5 s gives 2.5, which is saved and sent if the record was shorter.
void Analytics::OnUIBusy(bool busy) {
    const float now = static_cast<float>(engine::Time::RealTime());
    if (busy) {
        holdStartTime = now;
        return;
    }
    // Measured from the press that belongs to this release: a release without a press of its own
    // (the busy count reached 0 again) measures nothing.
    const float duration = now - holdStartTime;
    // Marks that no press is open: a second release then computes now - FLT_MAX, a huge negative
    // number that cannot beat the record.
    holdStartTime = FLT_MAX;
    if (!(duration > Settings().GetFloat(holdDurationKey, 0))) return;
    engine::Log::Info(std::string(holdDurationKey) + " = " + FloatText(duration));
    Settings().SetFloat(holdDurationKey, duration);
    ProductAnalytics::Get().SetUserProperty(std::string(holdDurationKey), ShortestDouble(duration));
}

// Money is sent when it sets a new record. The building count and frame rates go out on each call,
// provided the game has a current building.
void Analytics::ReportEverySecond() {
    if (const Data::Progress* progress = Data::Progress::Instance()) {
        for (Common::Currency currency : {Common::Currency::Soft, Common::Currency::Hard}) {
            double amount = progress->GetMoney(currency);
            // On success amount has been replaced by the value read back from the record, and that
            // is what gets rounded and sent.
            if (UpdateMoneyMax(currency, amount))
                SetUserProperty("money_" + Lower(CurrencyName(currency)), Common::Extensions::Rounded(amount, 3));
        }
    }
    AnalyticsGame* game = Game();
    if (!game || !game->HasCurrentBuilding()) return;
    const Data::Progress* progress = Data::Progress::Instance();
    const size_t owned = progress ? progress->OwnedBuildings().size() : 0;
    // The current building counts by its progress instead of as a whole: three owned and a
    // progress of 0.4 give 2.4. The cast comes before the subtraction because an unsigned 0 minus
    // 1 would wrap to a huge number.
    const float count = static_cast<float>(owned) - 1 + game->BuildingCompleteProgress();
    SetUserProperty("buildings_count", ShortestDouble(count));
    int fps = 0;
    // Each getter fills fps and returns whether it has a value; a property without one is not
    // sent.
    if (game->FpsMin(fps)) SetUserProperty("fps_min", int64_t{fps});
    if (game->FpsMax(fps)) SetUserProperty("fps_max", int64_t{fps});
    if (game->FpsMode(fps)) SetUserProperty("fps_mode", int64_t{fps});
}

}  // namespace Utils
