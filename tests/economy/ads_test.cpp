// Adverts: the local back end a player watches, the do-nothing facade, and the game's advert wrapper.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "economy/ads_wrapper.h"
#include "services/movrelle/advert_card.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/movrelle/movrelle_plugin.h"
#include "tests/economy/economy_fixture.h"

namespace EconomyTesting {
namespace {

using Movrelle::MovrelleLocator;

// One report from OnRewardedOutcome. A video watched to the end sets both flags, one closed early
// sets only started, and a request with nothing to play sets neither.
struct Outcome {
    std::string place;
    bool started, finished;
};

class AdsTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The back end is chosen before the engine starts, so the first engine already finds it.
        // With 5 here the tests see a video still covering the game after 4.5 s and gone by 5.5 s.
        MovrelleLocator::SetBackend(MovrelleLocator::Backend::Local, 5);
        EconomyFixture::SetUp();
        engine->OnAppPause.Add([this](bool paused) { lifecycle.push_back(paused ? "pause" : "resume"); });
        engine->OnAppFocus.Add([this](bool focused) { lifecycle.push_back(focused ? "focus" : "blur"); });
        StartGameWith(10, 4);
        ASSERT_TRUE(WaitForSync());
        Ads()->Init();
        Ads()->OnRewardedOutcome.Add([this](const std::string& place, bool s, bool f) { outcomes.push_back({place, s, f}); });
        Run(2);  // the first advert loads
    }
    void TearDown() override {
        EconomyFixture::TearDown();
        // The back end is a static setting that outlives the engine, so the default is put back
        // for the tests that follow, once the engine that used it is gone.
        MovrelleLocator::SetBackend(MovrelleLocator::Backend::Local);
    }
    Common::AdsWrapper* Ads() { return Common::AdsWrapper::Instance(); }
    Movrelle::MovrellePlugin& Plugin() { return dynamic_cast<Movrelle::MovrellePlugin&>(MovrelleLocator::getPlugin()); }
    void Watch(const std::string& place) {
        Ads()->ShowRewardedVideo(place, [this] { ++successes; }, [this] { ++failures; });
    }
    // A player's tap: down and up at one point, through the engine's input and the UI's event system.
    void TapAt(glm::vec2 point) {
        engine->Ui().UpdateLayout();
        engine->GetInput().Press(0, point);
        driver->Step();
        engine->GetInput().Release(0, point);
        driver->Step();
    }
    void TapClose() {
        engine->Ui().UpdateLayout();
        const auto& close = engine::ui::RectTransform::Of(Plugin().Card()->CloseButton()->Owner());
        TapAt(close.ScreenRect().Center());
    }

    std::vector<std::string> lifecycle;
    std::vector<Outcome> outcomes;
    int successes = 0, failures = 0;
};

TEST_F(AdsTest, AVideoWatchedToTheEndRewardsOnceAndPausesTheGameMeanwhile) {
    ASSERT_TRUE(Ads()->IsRewardedVideoAvailable());
    Watch("IncomeRate");
    EXPECT_TRUE(Plugin().IsShowing());
    EXPECT_TRUE(Movrelle::MovrellePlugin::IsCoveringGame());
    EXPECT_EQ(Income()->OfflineIgnoreDuration(), 90);
    Run(4.5);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"blur", "pause"}));
    Run(1);
    EXPECT_FALSE(Plugin().IsShowing());
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    Run(5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].started && outcomes[0].finished);
    EXPECT_EQ(engine->GetSettings().GetInt("AdRewardedCount"), 1);
    const auto& sent = Plugin().SentEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "ads");
    EXPECT_EQ(std::get<std::string>(sent.back().parameters.at("place")), "IncomeRate");
    EXPECT_TRUE(std::get<bool>(sent.back().parameters.at("finished")));
    // The short absence of the advert is no offline income.
    for (const auto& r : reports) EXPECT_FALSE(r.IsAny());
}

TEST_F(AdsTest, AVideoClosedEarlyOnlyCloses) {
    Watch("upgrade");
    Run(2);
    TapClose();
    driver->Step(3);
    EXPECT_FALSE(Plugin().IsShowing());
    // Runs well past the video's full length, so a reward still pending after the early close
    // would be counted.
    Run(10);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].started);
    EXPECT_FALSE(outcomes[0].finished);
    EXPECT_EQ(engine->GetSettings().GetInt("AdRewardedCount"), 0);
}

TEST_F(AdsTest, TapsElsewhereDoNotCloseTheCard) {
    Watch("upgrade");
    TapAt(engine->Ui().ScreenSize() * 0.5f);
    driver->Step(3);
    EXPECT_TRUE(Plugin().IsShowing());
}

TEST_F(AdsTest, VideosReloadAfterEachShowAndASecondRequestIsRefused) {
    engine::ScopedLogCapture log;
    Watch("IncomeRate");
    int secondCallbacks = 0;
    // Goes straight to the plugin, past the wrapper, with a counter of its own. The refusal
    // therefore leaves no outcome: three requests in this test give two outcomes.
    Plugin().ShowRewardedVideoAd([&] { ++secondCallbacks; }, [&] { ++secondCallbacks; });
    // Six seconds are enough for the video to end but not for the next one to load, which leaves
    // the later request nothing to play.
    Run(6);
    EXPECT_FALSE(Ads()->IsRewardedVideoAvailable());
    Watch("IncomeRate");  // nothing loaded: the player is told, nothing runs
    Run(10);
    EXPECT_TRUE(Ads()->IsRewardedVideoAvailable());
    EXPECT_EQ(secondCallbacks, 0);
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].started);
}

TEST_F(AdsTest, QuittingWhileAnAdvertShowsCallsNothingBack) {
    Watch("IncomeRate");
    Run(1);
    engine->RequestQuit();
    // 100 frames of 0.125 s would make 12.5 s, beyond the end of the video, so a late callback
    // would have had its chance.
    driver->Step(100);
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(AdsTest, InterstitialsArePacedByTheCooldown) {
    engine::ScopedLogCapture log;
    int shown = 0;
    Plugin().OnAdvertShown.Add([&](Movrelle::AdPlacement p) { shown += p == Movrelle::AdPlacement::Interstitial; });
    // The checks at 74 s and 76 s stand on either side of a 75 s cooldown, which holds back even
    // the first interstitial after Init. The 2 s run in SetUp count towards it.
    Run(72);  // 74 s after Init
    Ads()->ShowInterstitial();
    EXPECT_EQ(shown, 0);
    Run(2);  // 76 s
    Ads()->ShowInterstitial();
    EXPECT_EQ(shown, 1);
    Run(10);
    Ads()->ShowInterstitial();
    EXPECT_EQ(shown, 1);
    // A completed rewarded video also holds the next interstitial back for the cooldown.
    Run(70);
    // By now 80 s have passed since the interstitial, more than its 75 s cooldown, so only the
    // video can hold the next one back.
    Watch("IncomeRate");
    Run(10);
    ASSERT_EQ(successes, 1);
    // The allow time is the completion plus the cooldown, so taking the cooldown off gives the
    // moment the video was completed.
    const float completedAt = Ads()->InterstitialAllowTime() - Ads()->cooldownDuration;
    // This ends about 65 s after the video's completion, still too early; the 20 s run further
    // down brings it to about 85 s.
    Run(60);
    Ads()->ShowInterstitial();
    EXPECT_EQ(shown, 1);
    Run(20);
    Ads()->ShowInterstitialWithDelay();
    Run(1);
    EXPECT_EQ(shown, 2);
    EXPECT_GT(engine::Time::UnscaledTime(), completedAt + 75);
}

TEST_F(AdsTest, FailingAdvertsAreUnavailableAndSaySo) {
    StopEngine();
    MovrelleLocator::SetBackend(MovrelleLocator::Backend::Fail);
    StartEngine();
    StartGame();
    std::vector<std::string> messages;
    Common::AdsWrapper::OnMessage.Add([&](const std::string& m) { messages.push_back(m); });
    // Listens again on the new engine's wrapper, as the listener from SetUp went with the stopped
    // one. If both were still in place, the single outcome expected below would be two.
    Ads()->OnRewardedOutcome.Add([this](const std::string& place, bool s, bool f) { outcomes.push_back({place, s, f}); });
    Run(5);
    EXPECT_FALSE(Ads()->IsRewardedVideoAvailable());
    Watch("BonusOfflineIncomeModal");
    Run(10);
    // Unlike a video closed early, one that never started runs neither callback; the message and
    // the outcome are what report it.
    EXPECT_EQ(successes + failures, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Message_AdsUnavailable"});
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].started || outcomes[0].finished);
    // OnMessage is static and its listener refers to the local vector, so it is taken off before
    // that vector goes out of scope.
    Common::AdsWrapper::OnMessage.Clear();
}

TEST_F(AdsTest, WithoutABackEndTheDoNothingFacadeServesAndWarnsOnce) {
    StopEngine();
    MovrelleLocator::SetBackend(MovrelleLocator::Backend::None);
    StartEngine();
    // The capture starts before the first getPlugin call, because that call creates the facade and
    // logs the warning; the second returns the same object and adds none.
    engine::ScopedLogCapture log;
    Movrelle::IMovrelle& first = MovrelleLocator::getPlugin();
    Movrelle::IMovrelle& second = MovrelleLocator::getPlugin();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(log->Count("Movrelle SDK not configured properly at this scene. Create dummy."), 1u);
    EXPECT_FALSE(first.IsRewardedVideoLoaded());
    int calls = 0;
    first.ShowRewardedVideoAd([&] { ++calls; }, [&] { ++calls; });
    Run(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsTest, PrivacyValuesLiveInStoredSettings) {
    auto privacy = MovrelleLocator::UserPrivacy::GetSaveUserData();
    EXPECT_FALSE(privacy.canShowPersonalizedAds);
    EXPECT_TRUE(privacy.isEuUser);
    EXPECT_EQ(privacy.userAge, -1);
    MovrelleLocator::UserPrivacy::SetUserAge(31);
    // These values are the reverse of the false and true read from an empty store, so a setter
    // that wrote nothing or swapped the two would fail below.
    MovrelleLocator::UserPrivacy::SetSaveUserData(true, false);
    EXPECT_EQ(engine->GetSettings().GetInt("userAge"), 31);
    EXPECT_EQ(engine->GetSettings().GetInt("CanShowPersonalizedAds"), 1);
    EXPECT_EQ(engine->GetSettings().GetInt("isEuUser"), 0);
    privacy = MovrelleLocator::UserPrivacy::GetSaveUserData();
    EXPECT_TRUE(privacy.canShowPersonalizedAds);
    EXPECT_FALSE(privacy.isEuUser);
}

}  // namespace
}  // namespace EconomyTesting
