// The element row's purchases, its busy cause, its price information and its completion reward.

#include "tests/ui/menu/menu_fixture.h"

#include <algorithm>

#include "engine/log.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "framework/extensions.h"
#include "ui/money/swarm.h"
#include "ui/widgets/boost_icons.h"

namespace MenuTesting {
namespace {

// Runs the element rows of a live menu against a real building: each test sets the soft money or
// places steps, acts on a row, then reads the outcome back from saved steps, the wallet, the row's
// widgets and the menu's busy counter. Two routes lead to a placed step, and the tests depend on
// the difference: buying through the row takes money, while BuildUpTo and direct AddSteps calls
// leave it untouched. Checks that follow an action without a driver step in between require the
// row to have updated within that same call.
class ElementRowTest : public MenuTest {
protected:
    // Coins of that pool ("Soft", "Hard") flying now.
    int CoinsShown(const std::string& pool) const {
        // A pool name that matches nothing also gives 0, so a zero proves something only beside a
        // positive count for another pool. Empty coin slots are skipped.
        int shown = 0;
        for (const UI::Swarm::CoinPool& p : UI::Swarm::Instance()->swarms)
            if (p.name == pool)
                for (const auto& coin : p.coins)
                    if (coin && coin->Owner().ActiveSelf()) ++shown;
        return shown;
    }
    // Places steps as the developer tools do, without paying.
    void BuildUpTo(MenuBodyRowElement& row, int step) {
        // The target is absolute but AddSteps takes a difference: from saved step 4, a target of
        // 10 adds 6. A failed assertion here leaves only this helper, and the calling test runs
        // on.
        Building().AddSteps(row.Element(), step - SavedStep(row), false, true);
        ASSERT_EQ(SavedStep(row), step);
    }
};

TEST_F(ElementRowTest, StepsThatCannotBePlacedAreNotPaidFor) {
    struct Case {
        const char* element;
        int left;
        int asked;
        int placed;
    };
    // Each case uses its own element, so steps placed for one do not shift the next. With 1 left
    // and 3 asked, 1 is placed and BuySoft still returns true; only a purchase that places nothing
    // returns false.
    for (const Case c : {Case{"Stone", 1, 3, 1}, Case{"Steel", 5, 3, 3}, Case{"Wood", 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.asked << " asked");
        MenuBodyRowElement* row = Row(c.element);
        ASSERT_NE(row, nullptr);
        const int total = row->StepsCount();
        BuildUpTo(*row, total - c.left);
        ASSERT_EQ(total - SavedStep(*row), c.left);
        const int step = SavedStep(*row);
        const double money = 1e12;
        SetSoft(money);
        EXPECT_EQ(row->BuySoft(c.asked), c.placed > 0);
        EXPECT_EQ(SavedStep(*row) - step, c.placed);
        // The price runs from the step saved before the purchase and covers the steps placed, not
        // those asked for.
        const double price = c.placed > 0 ? BalanceOf(*row).GetPrice(step, c.placed) : 0.0;
        // The tolerance comes to 1e12 * 1e-12 = 1 unit of money, which absorbs rounding when two
        // large doubles are subtracted.
        EXPECT_NEAR(money - Soft(), price, money * 1e-12);
    }
}

TEST_F(ElementRowTest, AButtonTurningDisabledDoesNotEndAnotherRowsHold) {
    SetPreset(0);  // minimised: only the best row shows, and the held row must stay
    SetSoft(1e15);
    MenuBodyRowElement* held = Elements()->BestRowNow();
    ASSERT_NE(held, nullptr);
    // Picks the first row, or the last if the first is the held one. With a single row both are
    // the same, and the next assertion stops the test.
    MenuBodyRowElement* other = Elements()->Rows().front() == held ? Elements()->Rows().back() : Elements()->Rows().front();
    ASSERT_NE(other, held);
    Press(*held);
    std::vector<bool> busySignals;
    // Added after the press, so the press's own busy signal is not in the list and any entry
    // before the release is a fault.
    FindMenu()->OnUIBusy.Add([&](bool busy) { busySignals.push_back(busy); });
    // Seeded with the present count, so the first change is also compared with something.
    std::vector<int> badge{Elements()->InteractablesCount()};
    Elements()->OnMissedActionsCountChanged().Add([&](int count) { badge.push_back(count); });
    // The other row's button goes disabled: its release signal comes without a press.
    other->buySoft->SetInteractable(false);
    EXPECT_EQ(FindMenu()->UIBusyCausesCount(), 1);
    EXPECT_TRUE(busySignals.empty()) << "no 'not busy' while a button is held";
    EXPECT_TRUE(held->HoldsUIBusy());
    EXPECT_FALSE(other->HoldsUIBusy());
    const int before = SavedStep(*held);
    driver.RunSeconds(1);
    EXPECT_GT(SavedStep(*held), before) << "the hold goes on";
    EXPECT_TRUE(held->Owner().ActiveSelf()) << "the held row stays in view";
    // Read backwards the counts must not fall: 5, 4, 4, 2 passes, 4, 5 does not.
    EXPECT_TRUE(std::is_sorted(badge.rbegin(), badge.rend())) << "the badge only goes down during a hold";

    Release(*held);
    EXPECT_EQ(FindMenu()->UIBusyCausesCount(), 0);
    EXPECT_EQ(busySignals, std::vector<bool>{false});
}

TEST_F(ElementRowTest, TwoRetainsAndThreeReleasesLeaveTheCounterAtZero) {
    Menu* menu = FindMenu();
    std::vector<bool> signals;
    menu->OnUIBusy.Add([&](bool busy) { signals.push_back(busy); });
    menu->RetainUIBusy();
    menu->RetainUIBusy();
    // The third release has no retain to match. If it took the counter to -1, the next retain
    // would only reach 0 and a held button would not count as busy.
    for (int i = 0; i < 3; ++i) menu->ReleaseUIBusy();
    EXPECT_EQ(menu->UIBusyCausesCount(), 0);
    EXPECT_FALSE(menu->IsUIBusy());
    // Five calls, four signals: the surplus release adds none.
    EXPECT_EQ(signals, (std::vector<bool>{true, true, false, false}));
}

TEST_F(ElementRowTest, PriceAndAffordabilityFollowEveryStepAtOnce) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    const int step = SavedStep(*row);
    // Exactly the price of the next step: affordable now, not after one more step is placed.
    SetSoft(BalanceOf(*row).GetPrice(step));
    ASSERT_TRUE(row->Interactable());
    // Counted while this row is still affordable, so losing it must lower the badge by exactly
    // one.
    const int badge = Elements()->InteractablesCount();
    // Nothing is paid here, so the money still equals the old step's price and falls short of the
    // next one.
    Building().AddSteps(row->Element(), 1, false, true);
    EXPECT_EQ(row->BuyPrice(), BalanceOf(*row).GetPrice(step + 1));
    EXPECT_EQ(row->buyPrice->GetText(), Common::Extensions::ToPostfixNotation(BalanceOf(*row).GetPrice(step + 1), false));
    EXPECT_EQ(row->count->GetText(), std::to_string(step + 1) + "/" + std::to_string(row->StepsCount()));
    EXPECT_FALSE(row->Interactable());
    EXPECT_FALSE(row->buySoft->Interactable());
    EXPECT_EQ(Elements()->InteractablesCount(), badge - 1);
}

TEST_F(ElementRowTest, ACompleteElementPaysItsRewardInHardMoneyOnceAndMovesToTheEnd) {
    MenuBodyRowElement* row = Row("Wood");
    ASSERT_NE(row, nullptr);
    BuildUpTo(*row, row->StepsCount());
    EXPECT_FALSE(row->buySoft->Owner().ActiveSelf()) << "a complete element has nothing to buy";
    EXPECT_TRUE(row->claimRewardButton->Owner().ActiveSelf());
    EXPECT_EQ(row->rewardText->GetText(), std::to_string(row->rewardValue.Count));
    // With a reward of zero the money check below would pass even if nothing were paid.
    ASSERT_GT(row->rewardValue.Count, 0);
    const double hard = Progress().GetMoney(Common::Currency::Hard);
    const double soft = Soft();
    row->ClaimReward();
    // The second claim must add nothing.
    row->ClaimReward();
    EXPECT_EQ(Progress().GetMoney(Common::Currency::Hard), hard + row->rewardValue.Count);
    EXPECT_EQ(Soft(), soft);
    EXPECT_TRUE(row->IsRewardClaimed());
    EXPECT_FALSE(row->claimRewardButton->Owner().ActiveSelf());
    EXPECT_EQ(Elements()->Rows().back(), row);
    // Row i sits at sibling index 2 * i with a line between neighbours, so the last of 5 rows is
    // at 8.
    EXPECT_EQ(row->Owner().SiblingIndex(), 2 * (Elements()->Rows().size() - 1)) << "rows and lines alternate";
}

TEST_F(ElementRowTest, ARewardSetInAnotherCurrencyIsLoggedPaidInHardMoneyAndFliesItsOwnCoins) {
    MenuBodyRowElement* row = Row("Wood");
    ASSERT_NE(row, nullptr);
    row->rewardValue.Currency = Common::Currency::Soft;
    // The capture has to be open before Init, which is the call that logs the mismatch.
    engine::ScopedLogCapture log;
    row->Init(*Elements(), &Building(), row->Element());
    EXPECT_TRUE(log->Contains("the completion reward is set in another currency than hard money"));
    BuildUpTo(*row, row->StepsCount());
    const double hard = Progress().GetMoney(Common::Currency::Hard);
    const double soft = Soft();
    row->ClaimReward();
    EXPECT_EQ(Progress().GetMoney(Common::Currency::Hard), hard + row->rewardValue.Count);
    EXPECT_EQ(Soft(), soft);
    driver.Step(3);
    EXPECT_GT(CoinsShown("Soft"), 0) << "the burst is of the reward's own currency";
    EXPECT_EQ(CoinsShown("Hard"), 0);
}

TEST_F(ElementRowTest, TheIconIsTheCataloguesForTheElementsColourTintedWhenColourable) {
    bool any = false;
    for (MenuBodyRowElement* row : Elements()->Rows()) {
        const Data::Buildings::BuildingInfo* info = (*Data::Buildings::Instance())[Building().Owner().Name()];
        ASSERT_NE(info, nullptr);
        const Common::Color colour = (*info)[row->Element()]->Color();
        bool colorable = false;
        // GetIcon returns the icon's name and reports through its second argument whether that
        // icon takes a tint.
        const std::string& name = Data::Elements::Instance()->GetIcon(colour, colorable);
        SCOPED_TRACE(row->Element()->Name());
        EXPECT_EQ(row->icon->Texture(), Common::UI::BoostIcons::Texture(name));
        // The tint is always opaque, whatever the colour's own alpha; white leaves the texture as
        // drawn.
        const engine::Color tint = colorable ? engine::Color{colour.r, colour.g, colour.b, 1} : engine::Color{1, 1, 1, 1};
        EXPECT_EQ(row->icon->color, tint);
        any = any || colorable;
    }
    // Without one colourable row the loop would never have tested a tint.
    EXPECT_TRUE(any) << "the shipped landmark has coloured elements";
    // An element the building has no colour for: the multicolour icon, untinted.
    MenuBodyRowElement* row = Row("Wood");
    const Data::Element* marble = (*Data::Elements::Instance())["Marble"];
    ASSERT_NE(marble, nullptr);
    // Precondition for the fallback: the building's entry for this element is null.
    ASSERT_EQ((*(*Data::Buildings::Instance())[Building().Owner().Name()])[marble], nullptr);
    row->Init(*Elements(), &Building(), marble);
    EXPECT_EQ(row->icon->Texture(), Common::UI::BoostIcons::Texture("Icons/ElementMulticolor"));
    EXPECT_EQ(row->icon->color, (engine::Color{1, 1, 1, 1}));
    // If both names gave the same texture, the icon check above could not tell the fallback from
    // the colourable icon.
    EXPECT_NE(Common::UI::BoostIcons::Texture("Icons/ElementMulticolor"), Common::UI::BoostIcons::Texture("Icons/ElementColorable"));
}

}  // namespace
}  // namespace MenuTesting
