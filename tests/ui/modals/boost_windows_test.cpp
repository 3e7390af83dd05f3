/*
 * Tests the rules behind several windows without opening any: paying for a boost, multiplying a
 * bonus, asking for a rating and spinning the prize wheel. Adverts, payments, store pages and
 * prizes are callbacks supplied by the tests, which count the calls or record what arrives. Most
 * checks therefore concern how often something happens: a payment is taken once, a prize or bonus
 * is handed over once, and a refused offer charges nothing. Time passes only when a test advances
 * a schedule or a session by hand, while the rating tests write real settings into a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "tests/common/temp_dir.h"
#include "ui/boosts/boost_button_behaviour.h"
#include "ui/modals/boost_offer.h"
#include "ui/modals/bonus_payout.h"
#include "ui/modals/rate_us_request.h"
#include "ui/modals/rate_us_schedule.h"
#include "ui/roulette/roulette_session.h"

namespace {

// The offer is a template over its cause type, so a local enum will do. The offer picks Free by
// itself on a first use; no test passes it in.
enum class Cause { None = 0, Ads = 1, Hard = 2, Real = 3, Free = 4 };
using Offer = UI::Modals::BoostOffer<Cause>;

// A boost window's payment, with what reached the boosts controller.
struct OfferFixture : ::testing::Test {
    Offer offer;
    std::vector<Cause> delivered;
    int advertsShown = 0;
    int hardPayments = 0;
    bool hardMoneyEnough = true;
    // The advert's completion callback, kept until a test calls it. Leaving it uncalled plays the
    // part of an advert closed early.
    std::function<void()> pendingAdvert;

    void Open(Cause preactivated, bool firstUse) {
        offer.Init(preactivated, firstUse, [this](Cause c) { delivered.push_back(c); });
    }
    // Only counts and stores the callback, so showing an advert and having watched it remain
    // separate events.
    Offer::ShowAdvert Advert() {
        return [this](std::function<void()> onWatched) {
            ++advertsShown;
            pendingAdvert = std::move(onWatched);
        };
    }
    // Counts each attempt to pay, including those that fail for lack of money.
    Offer::TryPay Hard() {
        return [this] {
            ++hardPayments;
            return hardMoneyEnough;
        };
    }
};

TEST_F(OfferFixture, AFirstUseChargesNothingAndShowsNoAdvert) {
    Open(Cause::None, true);
    EXPECT_FALSE(offer.ShowsPaidOffers());
    EXPECT_TRUE(offer.ShowsClaim());
    offer.TryActivateForAds(Cause::Ads, Advert());
    // True means that the offer is activated, not that money was taken: the payment callback never
    // runs here.
    EXPECT_TRUE(offer.TryActivateForHard(Cause::Hard, Hard()));
    EXPECT_EQ(advertsShown, 0);
    EXPECT_EQ(hardPayments, 0);
    EXPECT_EQ(offer.ActivationCause(), Cause::Free);
    offer.DeliverOnce();
    EXPECT_EQ(delivered, std::vector<Cause>{Cause::Free});
}

TEST_F(OfferFixture, AWindowOpenedPaidOnTheFirstUseClaimsForFree) {
    Open(Cause::Ads, true);
    offer.Claim();
    offer.DeliverOnce();
    EXPECT_EQ(delivered, std::vector<Cause>{Cause::Free});  // counted, with no advert cooldown
}

TEST_F(OfferFixture, APaidWindowDeliversExactlyOnce) {
    struct Case {
        const char* how;
        int hides, destroys;
    };
    for (Case c : {Case{"hidden", 1, 0}, Case{"destroyed without hiding", 0, 1}, Case{"hidden then destroyed", 1, 1},
                   Case{"hidden twice", 2, 1}}) {
        // Each case needs a new offer, because one that has delivered stays delivered.
        Offer paid;
        std::vector<Cause> got;
        paid.Init(Cause::None, false, [&](Cause cause) { got.push_back(cause); });
        ASSERT_TRUE(paid.TryActivateForHard(Cause::Hard, [] { return true; }));
        for (int i = 0; i < c.hides; ++i) paid.DeliverOnce();    // OnHide
        // In the last case this is the third call in all, after two hides, and the cause must
        // still arrive once.
        for (int i = 0; i < c.destroys; ++i) paid.DeliverOnce(); // destruction hook
        EXPECT_EQ(got, std::vector<Cause>{Cause::Hard}) << c.how;
    }
}

TEST_F(OfferFixture, AnUnpaidWindowDeliversNothing) {
    Open(Cause::None, false);
    EXPECT_TRUE(offer.ShowsPaidOffers());
    hardMoneyEnough = false;
    // A failed payment leaves the offer open, so the advert can still be tried afterwards.
    EXPECT_FALSE(offer.TryActivateForHard(Cause::Hard, Hard()));
    offer.TryActivateForAds(Cause::Ads, Advert());  // the advert is closed early: never watched
    offer.DeliverOnce();
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(offer.IsActivated());
}

TEST_F(OfferFixture, AWatchedAdvertActivatesOnceAndCannotBeRepaid) {
    Open(Cause::None, false);
    offer.TryActivateForAds(Cause::Ads, Advert());
    ASSERT_TRUE(pendingAdvert);
    pendingAdvert();
    EXPECT_EQ(offer.ActivationCause(), Cause::Ads);
    // Returns true because of the advert, without calling the payment callback.
    EXPECT_TRUE(offer.TryActivateForHard(Cause::Hard, Hard()));  // already paid: nothing is taken
    EXPECT_EQ(hardPayments, 0);
    offer.TryActivateForAds(Cause::Ads, Advert());
    EXPECT_EQ(advertsShown, 1);
    offer.DeliverOnce();
    EXPECT_EQ(delivered, std::vector<Cause>{Cause::Ads});
}

TEST(BoostButtonTap, AFirstUseOpensTheFreeClaimWhateverTheButton) {
    using namespace UI::Boosts;
    // The second argument marks a first use and outweighs the button's own behaviour: the same two
    // behaviours lead to an advert or a payment once it is false.
    EXPECT_EQ(StepForTap(Behaviour::PreactivateForAds, true), TapStep::OpenOffer);
    EXPECT_EQ(StepForTap(Behaviour::PreactivateForHard, true), TapStep::OpenOffer);
    EXPECT_EQ(StepForTap(Behaviour::PreactivateForAds, false), TapStep::WatchAdvertFirst);
    EXPECT_EQ(StepForTap(Behaviour::PreactivateForHard, false), TapStep::PayHardFirst);
    EXPECT_EQ(StepForTap(Behaviour::ShowModal, false), TapStep::OpenOffer);
}

using UI::Modals::BonusPayout;

struct PayoutFixture : ::testing::Test {
    BonusPayout payout;
    int advertsShown = 0, hardPayments = 0, accepted = 0;
    std::vector<double> received;

    // Reports the advert as watched before returning, unlike the boost offer's advert, which waits
    // for the test.
    std::function<void(std::function<void()>)> WatchedAdvert() {
        return [this](std::function<void()> onWatched) {
            ++advertsShown;
            onWatched();
        };
    }
    std::function<bool()> Hard(bool enough) {
        return [this, enough] {
            ++hardPayments;
            return enough;
        };
    }
    // Stands for the window closing. The receiver records the amount and answers true, meaning
    // that it took the money; the result is the sum paid.
    double Close() {
        return payout.PayOnce([this](double amount) {
            received.push_back(amount);
            return true;
        });
    }
};

TEST_F(PayoutFixture, UnverifiedOfflineIncomeRefusesTheOffersBeforeCharging) {
    payout.Init(1000);
    payout.SetCanPay(false);
    // The refusal has to come before the callbacks run, or the player would watch an advert or
    // spend hard money for a bonus that cannot be paid yet.
    EXPECT_EQ(payout.MultiplyForAds(WatchedAdvert(), [this] { ++accepted; }), BonusPayout::Offer::Refused);
    EXPECT_EQ(payout.MultiplyForHard(Hard(true)), BonusPayout::Offer::Refused);
    EXPECT_EQ(advertsShown, 0);
    EXPECT_EQ(hardPayments, 0);
    EXPECT_EQ(accepted, 0);  // the window stays open
    // Closing while payment is barred gives 0 without calling the receiver, and it does not use up
    // the single payout: the same object pays 5000 further down.
    EXPECT_EQ(Close(), 0);
    EXPECT_TRUE(received.empty());
    // Trusted time arrives: the same window can now pay, ×5 for hard money.
    payout.SetCanPay(true);
    EXPECT_EQ(payout.MultiplyForHard(Hard(true)), BonusPayout::Offer::Accepted);
    // 1000 × 5, with the multiplier taken after the earlier refusals left no trace.
    EXPECT_EQ(Close(), 5000);
}

TEST_F(PayoutFixture, OffersMultiplyAndPayOnce) {
    struct Case {
        const char* offer;
        double paid;
    };
    for (Case c : {Case{"advert", 2000}, Case{"hard", 5000}, Case{"none", 1000}}) {
        BonusPayout p;
        p.Init(1000);
        // The callback for acceptance is left empty, so the payout has to cope without one.
        if (std::string(c.offer) == "advert") p.MultiplyForAds([](auto onWatched) { onWatched(); }, {});
        if (std::string(c.offer) == "hard") p.MultiplyForHard([] { return true; });
        // A second offer after the first was taken changes nothing.
        if (std::string(c.offer) != "none") {
            EXPECT_EQ(p.MultiplyForHard([] { return true; }), BonusPayout::Offer::AlreadyTaken) << c.offer;
        }
        int payments = 0;
        // The comma operator counts the call and then answers true.
        auto receive = [&](double) { return ++payments, true; };
        EXPECT_EQ(p.PayOnce(receive), c.paid) << c.offer;
        // The second closing returns 0 and does not reach the receiver, as the count below
        // confirms.
        EXPECT_EQ(p.PayOnce(receive), 0) << c.offer;
        EXPECT_EQ(payments, 1) << c.offer;
    }
}

TEST_F(PayoutFixture, NotEnoughHardMoneyKeepsTheWindowOpenAndANegativeBonusPaysZero) {
    // A loss must not be taken from the player: -300 is paid out as 0.
    payout.Init(-300);
    EXPECT_EQ(payout.MultiplyForHard(Hard(false)), BonusPayout::Offer::NotPaid);
    // The failed payment leaves the multiplier at 1, so the offer is not counted as taken.
    EXPECT_EQ(payout.BonusMultiplier(), 1);
    EXPECT_EQ(Close(), 0);
    // Unlike a barred payout, a bonus of zero does go to the receiver.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], 0);
}

using UI::Modals::RateUsRequest;

// The order of the members matters: the folder is built from the temporary directory and the
// settings from the folder.
struct RateUsFixture : ::testing::Test {
    testing_support::TempDir temp;
    engine::DataFolder folder{temp.Path()};
    engine::Settings settings{folder};
    std::vector<std::string> opened;
};

TEST_F(RateUsFixture, StoresTheRatingOnlyWhenTheStorePageOpened) {
    // Records the address and then reports failure through the comma operator.
    auto failing = [this](std::string_view url) { return opened.emplace_back(url), false; };
    EXPECT_FALSE(RateUsRequest::Rate("org.landmarks.game", failing, settings));
    EXPECT_FALSE(RateUsRequest::IsRated(settings));
    // Goes further than the check above: no key may be written at all, not even one that says 0.
    EXPECT_FALSE(settings.HasKey("RateUsModal::IsRated"));

    auto working = [this](std::string_view url) { return opened.emplace_back(url), true; };
    EXPECT_TRUE(RateUsRequest::Rate("org.landmarks.game", working, settings));
    EXPECT_TRUE(RateUsRequest::IsRated(settings));
    EXPECT_EQ(opened.back(), "market://details?id=org.landmarks.game");
    // A second settings object on the same folder sees only what reached the disk, so this proves
    // that the rating was saved and not merely set in memory.
    engine::Settings restarted(folder);
    restarted.Load();
    EXPECT_EQ(restarted.GetInt("RateUsModal::IsRated"), 1);
}

TEST_F(RateUsFixture, AnIdentifierThatIsNotAPackageNameIsNeverOpened) {
    engine::ScopedLogCapture log;
    // The identifier becomes part of the store link, so anything but a dotted name is turned away.
    // The list covers no text, a single part, an empty part, a character that would add a link
    // parameter, a part starting with a digit, a path and a leading dot.
    for (const char* id : {"", "game", "org..game", "org.landmarks.game&x=1", "1org.game", "org.game/../x", ".org.game"}) {
        EXPECT_FALSE(RateUsRequest::Rate(id, [this](std::string_view url) { return opened.emplace_back(url), true; },
                                         settings))
            << id;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(RateUsRequest::IsRated(settings));
    // Underscores and digits are allowed after a part's first letter.
    EXPECT_TRUE(RateUsRequest::IsValidPackageId("com.example_studio.game2"));
}

using UI::Modals::RateUsSchedule;

// Seconds of play, at 60 frames a second, until the schedule asks (-1: not within `limit`).
// windowOpen(t) says whether a window covers the screen t seconds in.
template <class WindowOpen>
double AsksAfter(RateUsSchedule& schedule, WindowOpen windowOpen, double limit = 120) {
    const double dt = 1 / 64.0;  // a binary fraction: times add up exactly
    // The time returned is counted from this call, while the schedule goes on adding up its own
    // play time from one call to the next.
    for (double t = dt; t <= limit; t += dt)
        if (schedule.Advance(dt, windowOpen(t))) return t;
    return -1;
}
const auto clearScreen = [](double) { return false; };

TEST(RateUsSchedule, AsksOnlyAfterASuccessOnceTheGameHasBeenPlayedAWhile) {
    // A brand-new game: not at its start, not after its first successes.
    RateUsSchedule fresh(0, false, false);
    EXPECT_EQ(AsksAfter(fresh, clearScreen, 60), -1);
    fresh.OnSuccess(false);
    EXPECT_EQ(AsksAfter(fresh, clearScreen, 60), -1);
    // Two runs of 60 seconds; play time adds up even when nothing is asked.
    EXPECT_NEAR(fresh.PlaySeconds(), 120, 1e-9);
    // Ten minutes in, a finished element asks two seconds later, once.
    RateUsSchedule played(RateUsSchedule::firstAskAfterPlay, false, false);
    EXPECT_EQ(AsksAfter(played, clearScreen, 30), -1);  // no success, no request
    played.OnSuccess(false);
    // The request can only come on a frame, hence the tolerance of one frame.
    EXPECT_NEAR(AsksAfter(played, clearScreen), RateUsSchedule::delayAfterElement, 1 / 64.0);
    played.OnSuccess(false);
    // The request above was the only one for this run, so a further success leads to nothing.
    EXPECT_EQ(AsksAfter(played, clearScreen), -1);
    // A finished landmark waits for its show.
    RateUsSchedule landmark(900, false, false);
    landmark.OnSuccess(false);
    // The landmark's wait takes over from the one that the element started just before.
    landmark.OnSuccess(true);  // its last element was the landmark's last
    EXPECT_NEAR(AsksAfter(landmark, clearScreen), RateUsSchedule::delayAfterLandmark, 1 / 64.0);
    // Rated, or asked already in this run: never.
    for (RateUsSchedule never : {RateUsSchedule(900, true, false), RateUsSchedule(900, false, true)}) {
        never.OnSuccess(true);
        EXPECT_EQ(AsksAfter(never, clearScreen), -1);
    }
}

TEST(RateUsSchedule, NeverAsksOverAnotherWindow) {
    // A window that stays ten seconds: the request comes as it closes.
    RateUsSchedule waits(900, false, false);
    waits.OnSuccess(false);
    // The wait after an element is over before the window closes at ten seconds, so the request is
    // held back and comes on the first clear frame.
    EXPECT_NEAR(AsksAfter(waits, [](double t) { return t < 10; }), 10, 1 / 64.0);
    // One that stays on and on: the success is let go, and nothing comes once it closes.
    RateUsSchedule gone(900, false, false);
    gone.OnSuccess(false);
    // One second past the moment when the success is dropped. It has to stay below the 120-second
    // limit of AsksAfter, or the -1 would say nothing about the screen being clear again.
    const double closes = RateUsSchedule::delayAfterElement + RateUsSchedule::giveUpAfter + 1;
    EXPECT_EQ(AsksAfter(gone, [&](double t) { return t < closes; }), -1);
    EXPECT_FALSE(gone.IsDue());
    // The next success may ask again: nothing was asked.
    gone.OnSuccess(false);
    EXPECT_GT(AsksAfter(gone, clearScreen), 0);
}

using UI::Modals::RouletteSession;
using UI::Modals::WheelSpin;

struct RouletteFixture : ::testing::Test {
    RouletteSession session;
    std::vector<int> prizes;
    int hides = 0;
    void SetUp() override {
        // A fixed draw makes the prize and the final angle predictable.
        session.drawPrize = [] { return 2; };
        session.onPrize = [this](int prize) { prizes.push_back(prize); };
        session.requestHide = [this] { ++hides; };
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) session.Advance(1 / 60.0f);
    }
};

TEST_F(RouletteFixture, HideDuringTheSpinIsIgnoredAndTheEndHandsOverOnce) {
    session.LayOut(4, 30);
    session.OnActivated();
    ASSERT_TRUE(session.BlocksHide());
    // One second at 60 frames a second, which is still within the spin.
    RunFrames(60);
    EXPECT_TRUE(session.BlocksHide());  // the window's Hide now neither delivers nor closes
    session.OnActivated();              // a cause set while spinning starts no second spin
    // Ten more seconds, enough for the spin to finish.
    RunFrames(600);
    EXPECT_FALSE(session.BlocksHide());
    EXPECT_EQ(prizes, std::vector<int>{2});
    EXPECT_EQ(hides, 1);
    // -3780 is ten and a half turns of 360 degrees in the negative direction.
    EXPECT_FLOAT_EQ(session.WheelAngle(), -3780);
}

TEST_F(RouletteFixture, AWindowGoneMidSpinHandsTheDrawnPrizeOverOnce) {
    std::vector<int> atOnce;
    // Takes a prize for which no window can open any more; the fixture's onPrize takes the one
    // from a finished spin.
    session.onPrizeAtOnce = [&](int prize) { atOnce.push_back(prize); };
    session.LayOut(4, 0);
    session.Abandon();  // nothing paid yet: nothing owed
    EXPECT_TRUE(atOnce.empty());
    session.OnActivated();
    // A second and a half, so the prize is drawn but the wheel is still turning.
    RunFrames(90);
    ASSERT_TRUE(session.IsPrizeOwed());
    session.Abandon();  // the game quits
    session.Abandon();  // and the window is destroyed after it
    EXPECT_EQ(atOnce, std::vector<int>{2});
    EXPECT_FALSE(session.BlocksHide());
    // Advancing after the wheel was abandoned must not finish the spin, or the prize would be
    // given twice.
    RunFrames(600);
    EXPECT_TRUE(prizes.empty());  // no window opens for it as well
    EXPECT_EQ(hides, 0);
    // A spin that ended handed its prize over through its window: nothing more is owed.
    RouletteSession ended;
    // This session gets no requestHide, so ending a spin has to work without it.
    ended.drawPrize = [] { return 1; };
    int endPrizes = 0;
    ended.onPrize = [&](int) { ++endPrizes; };
    ended.onPrizeAtOnce = [&](int prize) { atOnce.push_back(prize); };
    ended.LayOut(3, 0);
    ended.OnActivated();
    for (int i = 0; i < 600; ++i) ended.Advance(1 / 60.0f);
    ended.Abandon();
    EXPECT_EQ(endPrizes, 1);
    // Still just the 2 from the first session: the finished one adds no 1.
    EXPECT_EQ(atOnce, std::vector<int>{2});
}

TEST_F(RouletteFixture, AWheelOpenedPaidSpinsOnlyOnceLaidOut) {
    // A spin needs both the activation and the layout. Here the activation comes first and is
    // remembered until LayOut starts the wheel.
    session.OnActivated();
    EXPECT_FALSE(session.HasSpun());
    session.LayOut(4, 0);
    EXPECT_TRUE(session.HasSpun());
    EXPECT_TRUE(session.BlocksHide());
}

TEST_F(RouletteFixture, AWheelWithoutPrizesDoesNotSpin) {
    engine::ScopedLogCapture log;
    session.LayOut(0, 0);
    session.OnActivated();
    EXPECT_FALSE(session.BlocksHide());
    RunFrames(400);
    EXPECT_TRUE(prizes.empty());
    EXPECT_EQ(hides, 0);
    // Asserted before the line is indexed, since an empty log has no first entry.
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
