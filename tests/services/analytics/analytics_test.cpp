// What analytics reports of a game played headless, read back from the analytics file.

#include <gtest/gtest.h>

#include "data/progress.h"
#include "economy/income_controller.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "framework/extensions.h"
#include "economy/ads_wrapper.h"
#include "services/analytics/local_analytics.h"
#include "services/analytics/tutorial_progress.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/movrelle/movrelle_plugin.h"
#include "startup/loading.h"
#include "tests/services/analytics/analytics_fixture.h"
#include "tests/common/tutorial_done.h"
#include "ui/menu/menu.h"

namespace AnalyticsTesting {
namespace {

using Utils::Analytics;
using nlohmann::json;

// Looked up on every call, so no reference is held across Quit and Start, which replace the
// engine.
Data::Progress& Progress() { return *Data::Progress::Instance(); }

// Both starts use the same data folder, which is what makes the second one a later session of a
// known user.
TEST_F(AnalyticsRun, TheFirstStartIsSessionOneOfANewUserAndTheNextOneIsNot) {
    engine::ScopedLogCapture log;
    Start();
    // UserProperty returns an optional. Compared with a value, an empty one is simply unequal, so
    // a property that was never reported fails the check without throwing.
    EXPECT_EQ(UserProperty("sessions_count"), json(1));
    ASSERT_EQ(Count("event", "app_start"), 1u);
    EXPECT_EQ(Records("event", "app_start")[0].properties, json({{"session", 1}}));
    ASSERT_EQ(Count("user", "user_new"), 1u);
    EXPECT_EQ(Records("user", "user_new")[0].properties["new_user"], true);
    EXPECT_TRUE(log->Contains("Session #1"));
    Quit();

    // The analytics file is carried on, not begun again, so the records of the second start stand
    // at index 1, after those of the first.
    Start();
    EXPECT_EQ(UserProperty("sessions_count"), json(2));
    ASSERT_EQ(Count("event", "app_start"), 2u);
    EXPECT_EQ(Records("event", "app_start")[1].properties, json({{"session", 2}}));
    // The record is written at each start; it is its new_user value that tells a new user from a
    // returning one.
    EXPECT_EQ(Records("user", "user_new")[1].properties["new_user"], false);
    EXPECT_EQ(Analytics::SessionsCount(), 2);
}

TEST_F(AnalyticsRun, ARewardedVideoWatchedToTheEndCountsOnceAndAClosedOneDoesNot) {
    Start();
    // The cast holds because SetUp chose the local back end. The test needs that class for
    // IsShowing and CloseEarly.
    auto* plugin = dynamic_cast<Movrelle::MovrellePlugin*>(&Movrelle::MovrelleLocator::getPlugin());
    ASSERT_NE(plugin, nullptr);
    // Waits for a video, shows it and lets 1.5 seconds pass, which is longer than the one-second
    // adverts of the fixture. Without CloseEarly the advert therefore runs to its end within the
    // call.
    auto watch = [&](bool toTheEnd) {
        ASSERT_TRUE(driver->RunUntil([&] { return plugin->IsRewardedVideoLoaded(); }, 1200));
        Common::AdsWrapper::Instance()->ShowRewardedVideo("upgrade", nullptr, nullptr);
        ASSERT_TRUE(plugin->IsShowing());
        if (!toTheEnd) plugin->CloseEarly();
        Run(1.5);
    };
    watch(true);
    EXPECT_EQ(UserProperty("ad_rewarded_count"), json(1));
    watch(false);
    EXPECT_EQ(UserProperty("ad_rewarded_count"), json(1));
    // Counting the records, and not only reading the last value, shows that the closed video did
    // not report the old number again.
    EXPECT_EQ(Count("user_property", "ad_rewarded_count"), 1u);
    EXPECT_EQ(Analytics::AdRewardedCount(), 1);

    const std::vector<Record> ads = Records("event", "ads");
    ASSERT_EQ(ads.size(), 2u);  // one report per advert, none twice
    EXPECT_EQ(ads[0].properties, json({{"type", "Rewarded"}, {"place", "upgrade"}, {"started", true}, {"finished", true}}));
    EXPECT_EQ(ads[1].properties, json({{"type", "Rewarded"}, {"place", "upgrade"}, {"started", true}, {"finished", false}}));
}

TEST_F(AnalyticsRun, TheSinceEventCountersReadZeroAfterAnyEventAndCountOnFromThere) {
    Start();
    // Both counters of steps go up here, but the event for the element's start first sets the
    // increment to zero. So the first call leaves it at 1 and the second at 2, the number expected
    // below.
    Build("Steel", 1);  // its start: an event, then the step itself is counted
    Build("Steel", 1);
    Progress().SetMoneySoftIncrementLevel(1);
    EXPECT_EQ(UserProperty("blocks_built_increment"), json(2));
    EXPECT_EQ(UserProperty("upgrades_bought_increment"), json(1));
    // The overall count is remembered because the event must leave it alone. The -1 stands for a
    // property that was never reported.
    const int overall = UserProperty("blocks_built_overall").value_or(json(-1)).get<int>();

    // A cancelled purchase serves as the event here because it changes neither blocks nor
    // upgrades, so a change in their counters can come only from the event itself.
    Analytics::LogIAP(Store::Product{"landmarks.gems_pouch"}, false, Store::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(UserProperty("blocks_built_increment"), json(0));
    EXPECT_EQ(UserProperty("upgrades_bought_increment"), json(0));
    // The stored counters are removed, not set to zero, while the overall counts keep their
    // values.
    EXPECT_FALSE(engine->GetSettings().HasKey("Stat_blocks_built_increment"));
    EXPECT_FALSE(engine->GetSettings().HasKey("Stat_upgrades_bought_increment"));
    EXPECT_EQ(UserProperty("blocks_built_overall"), json(overall));
    EXPECT_EQ(UserProperty("upgrades_bought_overall"), json(1));

    // The element has already started, so this step brings no new event and the increment goes
    // from 0 to 1.
    Build("Steel", 1);
    EXPECT_EQ(UserProperty("blocks_built_increment"), json(1));
    EXPECT_EQ(UserProperty("blocks_built_overall"), json(overall + 1));
}

TEST_F(AnalyticsRun, FallingMoneyDoesNotLowerTheReportedMaximum) {
    Start();
    Progress().AddMoney(Common::Currency::Soft, 1e9);
    Run(1.1);
    const double soft = Progress().GetMoney(Common::Currency::Soft);
    // The expected value goes through the same kind of conversions as the reported one. Comparing
    // with the raw amount would fail on rounding alone.
    const double stored = Common::Extensions::FitToDouble(Common::Extensions::FitToFloat(soft));
    ASSERT_TRUE(UserProperty("money_soft").has_value());
    EXPECT_DOUBLE_EQ(UserProperty("money_soft")->get<double>(), Common::Extensions::Rounded(stored, 3));
    // Remembered so that the check after the payment can tell "nothing reported" from "the same
    // maximum reported again".
    const size_t reports = Count("user_property", "money_soft");

    // Paying 0.9e9 out of at least 1e9 leaves the balance well below the maximum reported so far.
    // Three seconds then give a wrong report ample time to appear.
    ASSERT_TRUE(Progress().TryPayMoney(Common::Currency::Soft, 0.9e9));
    Run(3);
    EXPECT_EQ(Count("user_property", "money_soft"), reports);
    EXPECT_DOUBLE_EQ(UserProperty("money_soft")->get<double>(), Common::Extensions::Rounded(stored, 3));

    // What was left after the payment, about 1e8, comes on top of the 1e10. The new maximum is
    // therefore clearly above 1e10 and the strict comparison does not hang on rounding.
    Progress().AddMoney(Common::Currency::Soft, 1e10);
    Run(1.1);
    EXPECT_GT(UserProperty("money_soft")->get<double>(), 1e10);
}

TEST_F(AnalyticsRun, TakingAThirdBuildingWithTheCurrentOneHalfBuiltCountsTwoAndAHalf) {
    Start();
    // Owned without being visited: the building counts as the second one, although the test never
    // loads its scene.
    Progress().OwnBuilding("LeaningTower", 1);
    // Load takes the building and its slot from these static fields, so they have to be set before
    // the call.
    UI::Loading::BuildingName = "BigBen";
    UI::Loading::SlotID = 2;
    UI::Loading::Load(true);
    ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("BigBen") != nullptr; }, 900));
    Run(1);
    ASSERT_EQ(Current()->Owner().Name(), "BigBen");
    // 142 of 284 steps is exactly half, which gives the progress of 0.5 checked next. The two
    // other buildings count whole, so the report is 2 + 0.5 = 2.5.
    Current()->AddSteps(142, false, true);  // of 284
    ASSERT_FLOAT_EQ(Current()->CompleteProgress(), 0.5f);
    Run(1.1);
    EXPECT_EQ(UserProperty("buildings_count"), json(2.5));

    const std::vector<Record> started = Records("event", "building_started");
    // Two records for three buildings: the first building, which the game starts with, is not
    // reported as started. The orders therefore begin at 2.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].target, "product");
    EXPECT_EQ(started[0].properties, json({{"building", "LeaningTower"}, {"order", 2}}));
    EXPECT_EQ(started[1].properties, json({{"building", "BigBen"}, {"order", 3}}));
}

TEST_F(AnalyticsRun, ElementsReportTheirStartAndEndAndTheLastOneTheBuilding) {
    Start();
    const int stone = Current()->GetStepsCount(Element("Stone"));
    const int built = Current()->GetStep(Element("Stone"));
    // Bought ten at once, as a start bonus does: still its start.
    ASSERT_EQ(built, 0);
    Build("Stone", 10);
    ASSERT_GE(Count("event", "element_started"), 1u);
    EXPECT_EQ(Records("event", "element_started")[0].properties, json({{"element", "Stone"}, {"building", "EiffelTower"}}));
    const size_t startsBefore = Count("event", "element_started");
    // Buys everything except the last step. With 50 steps in all and 10 built, for example, this
    // would be 50 - 10 - 1 = 39. Going on with an element must count neither as a start nor as an
    // end.
    Build("Stone", stone - Current()->GetStep(Element("Stone")) - 1);
    EXPECT_EQ(Count("event", "element_started"), startsBefore);
    EXPECT_EQ(Count("event", "element_finished"), 0u);
    // The one step left over completes the element, and that single step sends three events:
    // element_finished, one for the "social" target and one for "attribution".
    Build("Stone", 1);
    ASSERT_EQ(Count("event", "element_finished"), 1u);
    EXPECT_EQ(Records("event", "element_finished")[0].properties, json({{"element", "Stone"}, {"building", "EiffelTower"}}));
    ASSERT_EQ(Count("event", "fb_mobile_achievement_unlocked"), 1u);
    EXPECT_EQ(Records("event", "fb_mobile_achievement_unlocked")[0].target, "social");
    ASSERT_EQ(Count("event", "el_complete"), 1u);
    EXPECT_EQ(Records("event", "el_complete")[0].target, "attribution");
    EXPECT_EQ(Count("event", "building_complete"), 0u);

    // An element bought whole in one purchase only starts, as an element of one step does.
    const int wood = Current()->GetStepsCount(Element("Wood")) - Current()->GetStep(Element("Wood"));
    ASSERT_EQ(Current()->GetStep(Element("Wood")), 0);
    Build("Wood", wood);
    // Still 1, from the stone: the purchase took the wood from nothing to complete and yet
    // reported no end.
    EXPECT_EQ(Count("event", "element_finished"), 1u);
    EXPECT_EQ(Records("event", "element_started").back().properties["element"], "Wood");
    for (const char* element : {"Wood", "Glass", "Steel"}) {
        // The wood is already complete, so nothing is left of it and it is passed over. Working
        // out the remainder for each element keeps the loop right whatever was built before.
        const int left = Current()->GetStepsCount(Element(element)) - Current()->GetStep(Element(element));
        if (left > 0) Build(element, left);
    }
    ASSERT_TRUE(Current()->IsComplete());
    ASSERT_EQ(Count("event", "building_complete"), 1u);
    EXPECT_EQ(Records("event", "building_complete")[0].properties, json({{"building", "EiffelTower"}}));
}

// Each change of level counts as one purchase, however high the level. Going to 3 and to 2 gives
// two upgrades, not five.
TEST_F(AnalyticsRun, UpgradesReportTheirLevelAndTheCounters) {
    Start();
    Progress().SetMoneySoftIncrementLevel(3);
    Progress().SetBankTimeLevel(2);
    EXPECT_EQ(UserProperty("upgrade_tap_level"), json(3));
    EXPECT_EQ(UserProperty("upgrade_bank_level"), json(2));
    EXPECT_EQ(UserProperty("upgrades_bought_overall"), json(2));
    EXPECT_EQ(UserProperty("upgrades_bought_increment"), json(2));
}

TEST_F(AnalyticsRun, EveryTapForIncomeAddsOneToItsCounter) {
    Start();
    for (int i = 0; i < 3; ++i) Gameplay::IncomeController::Instance()->ApplyIncrementIncome(1);
    // These records have a kind of their own and carry an amount to add, not a new value.
    // UserProperty looks only at "user_property", so it would not find them.
    const std::vector<Record> taps = Records("user_property_add", "taps_for_income_count");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].target, "product");
    EXPECT_EQ(taps[0].properties, json({{"amount", 1.0}}));
}

// A hold lasts from RetainUIBusy to ReleaseUIBusy, and only a hold longer than the record so far
// may change the reported value.
TEST_F(AnalyticsRun, TheLongestHoldIsMeasuredFromThePressOfEachReleaseAlsoOnALaterMenu) {
    Start();
    // Looked up on each use because the trip to the globe below replaces the menu; a pointer kept
    // from before would point at the old one.
    auto menu = [&] { return engine->FindComponent<UI::Menu::Menu>(); };
    auto hold = [&](double seconds) {
        menu()->RetainUIBusy();
        Run(seconds);
        menu()->ReleaseUIBusy();
    };
    hold(2);
    // The target has to be given: this property goes to "product", and the default "all" would
    // find nothing.
    const auto longest = [&] { return UserProperty(std::string(Analytics::holdDurationKey), "product"); };
    ASSERT_TRUE(longest().has_value());
    EXPECT_NEAR(longest()->get<double>(), 2, 0.05);
    // Shorter than the two seconds before, so the maximum must stay.
    hold(1);
    EXPECT_NEAR(longest()->get<double>(), 2, 0.05);

    // A release that belongs to no press measures nothing, however long ago the last press was.
    Run(30);
    // If this release were measured from the last press, which began the hold of one second, the
    // result would be about 31 seconds and would replace the 2.
    menu()->ReleaseUIBusy();
    EXPECT_NEAR(longest()->get<double>(), 2, 0.05);
    // The stored value is checked as well, since a wrong one there could come back in a later
    // session even if the report looked right.
    EXPECT_NEAR(engine->GetSettings().GetFloat(Analytics::holdDurationKey), 2, 0.05);

    // Back from the globe, the new gameplay screen's menu is measured too.
    UI::Loading::Load(false);
    // The globe has to be seen first. The EiffelTower scene was loaded before the trip, so waiting
    // for it alone could end at once, on the old scene.
    ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("Earth") != nullptr; }, 900));
    ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
    Run(2);
    // Longer than the record of 2, so it must show up if the new menu is measured at all.
    hold(3);
    EXPECT_NEAR(longest()->get<double>(), 3, 0.05);
}

// `exists` says whether the game has a tutorial that reports itself, the next two say when it is
// finished, and `reported` lists the values expected in the file, in order.
struct TutorialCase {
    const char* name;
    bool exists, finalizedBefore, finalizedLater;
    std::vector<bool> reported;
};

class TutorialCheck : public AnalyticsRun, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialCheck, TellsWhetherTheTutorialIsFinished) {
    const TutorialCase& c = GetParam();
    // The report is made before the first scene loads, so it is already there when analytics sets
    // itself up.
    Start([&] {
        // A game whose tutorial was finished in an earlier session reports it so itself.
        if (c.exists && c.finalizedBefore) testing_support::FinishTutorial(*engine);
        if (c.exists) Utils::TutorialProgress::Report(c.finalizedBefore);
    });
    if (c.finalizedLater) Utils::TutorialProgress::Report(true);
    std::vector<bool> reported;
    for (const Record& r : Records("user_property", "tutorial_finished")) reported.push_back(r.properties["value"].get<bool>());
    // The whole sequence is compared, so a value reported twice fails just as a missing one does.
    EXPECT_EQ(reported, c.reported);
}

// Without a tutorial a single false is still reported. Finishing later adds a true after the first
// false. The last argument names each test after its case, as in
// "TutorialCheck.TellsWhetherTheTutorialIsFinished/Finished".
INSTANTIATE_TEST_SUITE_P(States, TutorialCheck,
                         ::testing::Values(TutorialCase{"NoTutorial", false, false, false, {false}},
                                           TutorialCase{"Finished", true, true, false, {true}},
                                           TutorialCase{"FinishedLater", true, false, true, {false, true}},
                                           TutorialCase{"NotYetFinished", true, false, false, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsRun, PurchasesAreReportedAsFailuresOrAsNewOrRestoredPurchases) {
    Start();
    const size_t before = Records().size();
    Store::Product product{"landmarks.starter_pack"};
    product.localizedPrice = 1.99;
    product.isoCurrencyCode = "USD";
    // A given failure reason decides the outcome, even with the restore flag set: the flag then
    // only becomes a property of IAP_failed.
    Analytics::LogIAP(product, true, Store::PurchaseFailureReason::PurchasingUnavailable);
    Analytics::LogIAP(product, false, std::nullopt);
    Analytics::LogIAP(product, true, std::nullopt);
    std::vector<Record> reports;
    // Setting user properties writes lines too, so only events and purchases are kept before the
    // last ones are picked.
    for (const Record& r : Records())
        if (r.kind == "event" || r.kind == "purchase") reports.push_back(r);
    // The three calls make four records: one for the failure, two for the new purchase (the
    // impression and the receipt) and one for the restored purchase, which has no impression.
    std::vector<Record> fresh(reports.end() - 4, reports.end());
    ASSERT_GT(Records().size(), before);
    EXPECT_EQ(fresh[0].name, "IAP_failed");
    EXPECT_EQ(fresh[0].properties, json({{"cause", "PurchasingUnavailable"}, {"restore", true}}));
    EXPECT_EQ(fresh[1].name, "purchase_impression");
    EXPECT_EQ(fresh[2].name, "purchase_received");
    EXPECT_EQ(fresh[2].properties, json({{"product", "landmarks.starter_pack"}, {"price", 1.99}, {"currency", "USD"}}));
    EXPECT_EQ(fresh[3].name, "purchase_restored");
    EXPECT_EQ(fresh[3].kind, "purchase");
}

TEST_F(AnalyticsRun, SwitchedOffByTheStoredSettingOrForTheRunNothingIsWritten) {
    // Each way of switching off gets a complete game of its own, from start to quit.
    for (const bool bySetting : {true, false}) {
        SCOPED_TRACE(bySetting ? "setting" : "command line");
        // Removes what the first pass stored, including the setting and the session count. The
        // second pass therefore tests the switch for the run alone, and its session is number 1
        // again.
        std::filesystem::remove_all(dir);
        // The switch has to be set before the first scene, because analytics writes its first
        // records while the game starts.
        Start([&] {
            if (bySetting)
                engine->GetSettings().SetInt(Utils::LocalAnalytics::enabledKey, 0);
            else
                Utils::LocalAnalytics::SetSwitchedOffForRun(true);
        });
        Build("Steel", 3);
        Utils::Analytics::LogAds(Movrelle::AdPlacement::Rewarded, "upgrade", false, false);
        Run(2);
        EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
        EXPECT_EQ(Analytics::SessionsCount(), 1);  // the counters still count
        Quit();
        // This switch belongs to the process and not to the engine or the folder, so Quit does not
        // undo it.
        Utils::LocalAnalytics::SetSwitchedOffForRun(false);
    }
}

}  // namespace
}  // namespace AnalyticsTesting
