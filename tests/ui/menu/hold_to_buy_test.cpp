// Holding an element row's buy button: one step at once, then faster and faster up to 50 steps a
// second; every step is paid and placed; the hold ends on release, and running out of money only pauses
// it.

#include "tests/ui/menu/menu_fixture.h"

#include <cmath>

namespace MenuTesting {
namespace {

class HoldToBuyTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetPreset(2);  // every row in view
    }
};

TEST_F(HoldToBuyTest, PressingBuysOneStepAtOnceAndTheRateClimbsToFiftyASecond) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    SetSoft(1e15);
    const int start = SavedStep(*row);
    Press(*row);
    EXPECT_EQ(SavedStep(*row) - start, 1) << "the press itself buys a step";
    EXPECT_TRUE(row->IsRepeating());

    // Bought after t seconds of holding: 1 + 3t + 4.7t²/2 up to 10 s, then 50 a second.
    struct Mark {
        double at;
        double expected;
    };
    double held = 0;
    for (const Mark& mark : {Mark{1, 1 + 3 + 4.7 / 2}, Mark{10, 1 + 30 + 235}, Mark{11, 1 + 30 + 235 + 50}}) {
        driver.RunSeconds(mark.at - held);
        held = mark.at;
        EXPECT_NEAR(SavedStep(*row) - start, mark.expected, 2.0) << "after " << mark.at << " s";
    }
    // Every placed step is in the building as well as in the progress.
    EXPECT_EQ(Building().GetStep(row->Element()), SavedStep(*row));
    EXPECT_EQ(row->CurrentStep(), SavedStep(*row));

    Release(*row);
    const int released = SavedStep(*row);
    driver.RunSeconds(1);
    EXPECT_EQ(SavedStep(*row), released) << "nothing is bought after the release";
    EXPECT_FALSE(row->IsRepeating());
    EXPECT_FALSE(FindMenu()->IsUIBusy());
}

TEST_F(HoldToBuyTest, RunningOutOfMoneyPausesTheHoldUntilMoneyComesBack) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    const int start = SavedStep(*row);
    // Money for exactly four steps (income of a second would add more, so the test stays within it).
    SetSoft(BalanceOf(*row).GetPrice(start, 4));
    Press(*row);
    driver.RunSeconds(0.9);
    EXPECT_EQ(SavedStep(*row) - start, 4);
    EXPECT_LT(Soft(), BalanceOf(*row).GetPrice(start + 4));
    EXPECT_FALSE(row->buySoft->Interactable()) << "the button shows that the next step is not affordable";
    EXPECT_TRUE(row->IsRepeating()) << "the hold goes on while the finger stays down";
    EXPECT_TRUE(FindMenu()->IsUIBusy());

    // Money arrives: the same hold buys again, slowly at first.
    SetSoft(1e15);
    driver.Step();
    const int resumed = SavedStep(*row);
    EXPECT_GE(resumed - start, 5);
    driver.RunSeconds(0.5);
    EXPECT_LE(SavedStep(*row) - resumed, 4) << "the rate started again from 3 a second";
    Release(*row);
    EXPECT_FALSE(FindMenu()->IsUIBusy());
}

TEST_F(HoldToBuyTest, EveryPurchasePaysExactlyThePriceOfTheStepsPlaced) {
    MenuBodyRowElement* row = Row("Stone");
    ASSERT_NE(row, nullptr);
    const int start = SavedStep(*row);
    const double money = 1e9;
    SetSoft(money);
    double lastSoft = money;
    double spent = 0;
    // Payments and refunds only: income is paid once a second and is told apart by its size here.
    auto key = Progress().OnMoneyChanged.Add([&](Common::Currency c, double amount) {
        if (c == Common::Currency::Soft) {
            if (amount < lastSoft) spent += lastSoft - amount;
            lastSoft = amount;
        }
    });
    Press(*row);
    driver.RunSeconds(0.5);
    Release(*row);
    Progress().OnMoneyChanged.Remove(key);
    const int placed = SavedStep(*row) - start;
    ASSERT_GT(placed, 0);
    EXPECT_EQ(placed, row->HoldStepsPlaced());
    const double prices = BalanceOf(*row).GetPrice(start, placed);
    EXPECT_NEAR(spent, prices, prices * 1e-9);
    EXPECT_NEAR(row->HoldMoneyPaid(), prices, prices * 1e-9);
}

}  // namespace
}  // namespace MenuTesting
