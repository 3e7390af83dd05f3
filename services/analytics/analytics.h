#pragma once
// Reports the player's progress, advert and purchase outcomes to the analytics back ends: most through
// the publisher's facade, a few straight to the product-analytics back end. Counters that must outlive
// a run are stored settings.
//
// It lives for the whole run (the start-up creates it). Its set-up waits until the gameplay scene is up
// and one more second, then listens to the progress, the income controller's taps, the menu's busy
// state and the tutorial, reports the session and the tutorial state, and from then on reports every
// second the money maxima, the buildings count and the frame rates. LogAds and LogIAP are called by the
// advert and store code at any time, also before the set-up. Main thread only; never blocks the game.

#include <cfloat>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/currency.h"
#include "data/progress.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "framework/singleton_behaviour.h"
#include "services/analytics/analytics_game.h"
#include "services/movrelle/i_movrelle.h"
#include "services/store/i_store.h"

namespace Utils {

class Analytics : public Movrelle::Helpers::Singletons::SingletonBehaviour<Analytics> {
public:
    static constexpr std::string_view FullTypeName = "Utils.Analytics";

    enum class ElementEvent { None = 0, element_started = 1, element_finished = 2 };

    static constexpr std::string_view paramUpgradesCount = "upgrades_bought_overall";
    static constexpr std::string_view paramUpgradesCountSinceEvent = "upgrades_bought_increment";
    static constexpr std::string_view paramBuildCount = "blocks_built_overall";
    static constexpr std::string_view paramBuildCountSinceEvent = "blocks_built_increment";
    static constexpr std::string_view holdDurationKey = "button_hold_duration";

    // Real time since start when the menu last became busy; the largest float while no press is open.
    float holdStartTime = FLT_MAX;

    // Raised after every logged event.
    static engine::Event<>& OnEventLogged();

    static int SessionsCount();
    static void SetSessionsCount(int count);
    static int AdRewardedCount();
    static void SetAdRewardedCount(int count);

    // The "ads" event of one advert outcome.
    static void LogAds(Movrelle::AdPlacement type, const std::string& place, bool started, bool finished);
    // A purchase outcome: a failure as "IAP_failed", else the purchase reports of a new or restored one.
    static void LogIAP(const Store::Product& product, bool isRestoration, std::optional<Store::PurchaseFailureReason> failure);

    // Adds 1 to the stored counter "Stat_" + name; the new value.
    static int IncStatistic(std::string_view name);
    // Deletes the counter; 0.
    static int ResetStatistic(std::string_view name);
    // True, with the stored maximum raised and amount set to what was stored, when amount is a new
    // maximum of that currency.
    static bool UpdateMoneyMax(Common::Currency currency, double& amount);

    // The view of the game that the set-up reads (kept across engines, set by the start-up).
    static void UseGame(std::shared_ptr<AnalyticsGame> game);
    static AnalyticsGame* Game();

    // The set-up has run: listening and reporting every second.
    bool IsSetUp() const { return setUp; }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine SetUp();
    void Listen();
    void CheckSession();
    void CheckTutorial();
    void ReportEverySecond();
    void ResetSinceEventCounters();
    void OnElementStep(const std::string& buildingName, const Data::Element* element, int step);
    void ReportUpgrade(std::string_view entity, int level);
    void OnOwnedBuildings(const Data::Progress::OwnedList& owned);
    void OnUIBusy(bool busy);
    void RememberSteps();

    bool setUp = false;
    // The step each element of each owned building had last, so that an element's first purchase counts
    // as its start however many steps it bought.
    std::map<std::pair<std::string, const Data::Element*>, int> knownSteps;
};

}  // namespace Utils
