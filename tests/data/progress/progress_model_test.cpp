// The operations of the progress: money, buildings, levels, elements and their events.

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "data/balance.h"
#include "data/element.h"
#include "tests/data/progress/progress_fixture.h"

using Common::Currency;
using ProgressTesting::ProgressFixture;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Loads the progress before each test and records its money events. If the progress is missing,
// the fatal assertion in SetUp keeps the test body from running on a null pointer.
class ProgressModelTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        progress = Progress();
        ASSERT_NE(progress, nullptr);
        // Subscribed after the progress has loaded, so moneyEvents holds only what a test's own
        // operations raise.
        progress->OnMoneyChanged.Add([this](Currency c, double amount) { moneyEvents.emplace_back(c, amount); });
    }
    Data::Progress* progress = nullptr;
    std::vector<std::pair<Currency, double>> moneyEvents;
};

// One operation on a known amount of soft money: what it answers, what is held afterwards and
// whether OnMoneyChanged is raised. AddMoney and SetMoney have no answer to check, so their
// lambdas return true.
struct MoneyCase {
    const char* what;
    double held;
    std::function<bool(Data::Progress&)> operation;  // answers what the operation answered (true if nothing)
    bool answer;
    double after;
    bool raises;
};

TEST_F(ProgressModelTest, MoneyIsNeverNegativeAndOnlyFinite) {
    // A payment is refused as a whole, while a loss is cut off at zero: paying 100.5 out of 100
    // leaves 100, but adding -500 to 100 leaves 0 and still raises the event. Negative infinity
    // needs a check of its own, since 100 >= -inf holds and a plain comparison would let it
    // through. Amounts that are not finite change nothing and raise nothing.
    const MoneyCase cases[] = {
        {"pay exactly the amount held", 100, [](auto& p) { return p.TryPayMoney(Currency::Soft, 100); }, true, 0, true},
        {"pay a little more than held", 100, [](auto& p) { return p.TryPayMoney(Currency::Soft, 100.5); }, false, 100, false},
        {"pay a rest that is not a number", 100, [](auto& p) { return p.TryPayMoney(Currency::Soft, nan); }, false, 100, false},
        {"pay a negative infinity", 100, [](auto& p) { return p.TryPayMoney(Currency::Soft, -inf); }, false, 100, false},
        {"add a loss larger than held", 100, [](auto& p) { p.AddMoney(Currency::Soft, -500); return true; }, true, 0, true},
        {"add a gain", 100, [](auto& p) { p.AddMoney(Currency::Soft, 25.5); return true; }, true, 125.5, true},
        {"set a negative amount", 100, [](auto& p) { p.SetMoney(Currency::Soft, -3); return true; }, true, 0, true},
        {"set not a number", 100, [](auto& p) { p.SetMoney(Currency::Soft, nan); return true; }, true, 100, false},
        {"add an infinite gain", 100, [](auto& p) { p.AddMoney(Currency::Soft, inf); return true; }, true, 100, false},
        {"add not a number", 100, [](auto& p) { p.AddMoney(Currency::Soft, nan); return true; }, true, 100, false},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.what);
        progress->SetMoney(Currency::Soft, c.held);
        // Setting the held amount can raise the event too, so the record is cleared between that
        // and the operation under test.
        moneyEvents.clear();
        EXPECT_EQ(c.operation(*progress), c.answer);
        EXPECT_EQ(progress->GetMoney(Currency::Soft), c.after);
        // Exactly one event is expected, and it carries the new total, not the change: a gain of
        // 25.5 on 100 reports 125.5.
        if (c.raises)
            EXPECT_EQ(moneyEvents, (std::vector<std::pair<Currency, double>>{{Currency::Soft, c.after}}));
        else
            EXPECT_TRUE(moneyEvents.empty());
    }
}

TEST_F(ProgressModelTest, CurrenciesAreKeptApartAndEnoughMeansNotMoreThanHeld) {
    progress->SetMoney(Currency::Soft, 40);
    progress->SetMoney(Currency::Hard, 3);
    // Paying 2 of 3 hard leaves 1, and the 40 soft must not move.
    EXPECT_TRUE(progress->TryPayMoney(Currency::Hard, 2));
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 40);
    EXPECT_EQ(progress->GetMoney(Currency::Hard), 1);
    EXPECT_TRUE(progress->IsEnoughMoney(Currency::Soft, 40));
    EXPECT_FALSE(progress->IsEnoughMoney(Currency::Soft, 40.01));
    // A price that is not a number is never affordable, which agrees with TryPayMoney refusing it.
    EXPECT_FALSE(progress->IsEnoughMoney(Currency::Soft, nan));
}

TEST_F(ProgressModelTest, OwningABuildingTwiceKeepsTheFirstSlotAndRaisesNothingTheSecondTime) {
    std::vector<std::string> events;
    progress->OnNewBuildingOwned.Add([&](const std::string& name) { events.push_back("new " + name); });
    // The size is read while the event is raised, so "list 1" after the first building shows that
    // the list already holds it when its listeners run.
    progress->OnOwnedBuildingsChanged.Add([&](const Data::Progress::OwnedList& owned) {
        events.push_back("list " + std::to_string(owned.size()));
    });
    // With nothing owned there is no last building, and the result tests as false.
    EXPECT_FALSE(progress->OwnedBuildingLast());

    progress->OwnBuilding("EiffelTower", 0);
    progress->OwnBuilding("LeaningTower", 3);
    // The second call is dropped whole: LeaningTower stays in slot 3, not 5, and neither event is
    // raised again.
    progress->OwnBuilding("LeaningTower", 5);

    EXPECT_EQ(events, (std::vector<std::string>{"new EiffelTower", "list 1", "new LeaningTower", "list 2"}));
    EXPECT_EQ(progress->OwnedBuildings(),
              (Data::Progress::OwnedList{{"EiffelTower", 0}, {"LeaningTower", 3}}));
    EXPECT_EQ(progress->OwnedBuildingLast(), "LeaningTower");
    EXPECT_TRUE(progress->IsBuildingOwned("EiffelTower"));
    EXPECT_FALSE(progress->IsBuildingOwned("eiffeltower"));  // ordinal comparison

    progress->OwnBuilding("", 1);  // no name, nothing to build
    EXPECT_EQ(progress->OwnedBuildings().size(), 2u);
}

// The balance follows the owned list: a building taken later is scaled by the growth of the ones
// before it, so its prices are right before anything reads them.
TEST_F(ProgressModelTest, TakingABuildingRescalesTheBalance) {
    // The same balance object is read before and after the buildings are taken, so the new price
    // has to come from rescaling it in place.
    const Data::Balance& balance = *Data::Balance::Instance();
    const Data::Element* stone = Element("Stone");
    EXPECT_EQ(balance["LeaningTower"][stone].GetPrice(0), 0);  // not owned: never scaled
    progress->OwnBuilding("EiffelTower", 0);
    progress->OwnBuilding("LeaningTower", 1);
    // EiffelTower was taken first and grows 8-fold, so the table's 20 becomes 8 * 20 = 160.
    EXPECT_DOUBLE_EQ(balance["LeaningTower"][stone].GetPrice(0),
                     ProgressTesting::eiffelGrowth * ProgressTesting::leaningStonePrice);
}

TEST_F(ProgressModelTest, LevelsRaiseTheirEventsAndTheOfflineStartIsKept) {
    std::vector<std::string> events;
    progress->OnMoneySoftIncrementLevelChanged.Add([&](int l) { events.push_back("increment " + std::to_string(l)); });
    progress->OnBankTimeLevelChanged.Add([&](int l) { events.push_back("bank " + std::to_string(l)); });
    progress->SetMoneySoftIncrementLevel(4);
    progress->SetBankTimeLevel(2);
    // The fraction must survive: 1'700'000'000.25 - 30 is 1'699'999'970.25, which a double holds
    // exactly, so the plain comparison below is sound.
    progress->SetOfflineIncomeStartTime(now - 30);
    EXPECT_EQ(events, (std::vector<std::string>{"increment 4", "bank 2"}));
    EXPECT_EQ(progress->MoneySoftIncrementLevel(), 4);
    EXPECT_EQ(progress->BankTimeLevel(), 2);
    EXPECT_EQ(progress->OfflineIncomeStartTime(), now - 30);
}

TEST_F(ProgressModelTest, ANewGameAccruesNoOfflineIncomeUntilTheStartIsSet) {
    // This is 2^31 - 1, far beyond the test clock's 1.7 billion seconds, so an unset start lies in
    // the future and no time has passed since it.
    EXPECT_EQ(progress->OfflineIncomeStartTime(), 2147483647.0);
}

TEST_F(ProgressModelTest, ElementOperationsRaiseTheirEventsWithTheNewValues) {
    const Data::Element* stone = Element("Stone");
    const Data::Element* glass = Element("Glass");
    std::vector<std::string> events;
    // Makes one listener for all three events. The value is generic because steps and levels are
    // int and the reward status is bool, which to_string prints as 1. kind is captured by copy, as
    // the outer lambda's parameter is gone by the time an event arrives.
    auto record = [&](const char* kind) {
        return [&events, kind](const std::string& building, const Data::Element* e, auto value) {
            events.push_back(std::string(kind) + " " + building + " " + e->Name() + " " + std::to_string(value));
        };
    };
    progress->OnElementStepChanged.Add(record("step"));
    progress->OnElementLevelChanged.Add(record("level"));
    progress->OnElementRewardStatusChanged.Add(record("reward"));

    // Reading must not create an entry. If it did, Stone would come before Glass in GetElements
    // below.
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 0);
    progress->SetElementStep("EiffelTower", glass, 2);
    progress->AddElementSteps("EiffelTower", stone, 3);
    // Steps add up and the event carries the total: 3 and then 4 report 3 and then 7.
    progress->AddElementSteps("EiffelTower", stone, 4);
    progress->AddElementLevel("EiffelTower", stone, 2);
    progress->SetElementRewardStatus("EiffelTower", stone, true);
    progress->SetElementRewardStatus("EiffelTower", stone, true);  // no change, no event

    EXPECT_EQ(events, (std::vector<std::string>{"step EiffelTower Glass 2", "step EiffelTower Stone 3",
                                                "step EiffelTower Stone 7", "level EiffelTower Stone 2",
                                                "reward EiffelTower Stone 1"}));
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 7);
    EXPECT_EQ(progress->GetElementLevel("EiffelTower", stone), 2);
    EXPECT_TRUE(progress->GetElementRewardStatus("EiffelTower", stone));
    EXPECT_FALSE(progress->GetElementRewardStatus("EiffelTower", glass));
    // The order is that in which the elements were first changed, not the world's order, where
    // Stone comes before Glass.
    EXPECT_EQ(progress->GetElements("EiffelTower"), (std::vector<const Data::Element*>{glass, stone}));
    EXPECT_TRUE(progress->GetElements("LeaningTower").empty());
}

TEST_F(ProgressModelTest, ABuildingWithoutSlotOrAMissingElementIsIgnored) {
    int events = 0;
    progress->OnElementStepChanged.Add([&](const std::string&, const Data::Element*, int) { ++events; });
    progress->OnElementLevelChanged.Add([&](const std::string&, const Data::Element*, int) { ++events; });
    progress->OnElementRewardStatusChanged.Add([&](const std::string&, const Data::Element*, bool) { ++events; });
    const Data::Element* stone = Element("Stone");
    // Two ways to miss: a building the world does not have, and a known building with a null
    // element. The cast gives both pairs the same type, without which the list could not be
    // deduced.
    for (auto [building, element] : {std::pair{"Atlantis", stone}, std::pair{"EiffelTower", (const Data::Element*)nullptr}}) {
        progress->SetElementStep(building, element, 3);
        progress->AddElementSteps(building, element, 1);
        progress->AddElementLevel(building, element, 1);
        progress->SetElementRewardStatus(building, element, true);
        EXPECT_EQ(progress->GetElementStep(building, element), 0);
        EXPECT_EQ(progress->GetElementLevel(building, element), 0);
        EXPECT_FALSE(progress->GetElementRewardStatus(building, element));
    }
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(progress->GetElements("Atlantis").empty());
    // The null element left no entry behind in a building that does have a slot.
    EXPECT_TRUE(progress->GetElements("EiffelTower").empty());
    // A building without a slot answers the largest double, which keeps it apart from a slot that
    // was never saved, whose time is 0.
    EXPECT_EQ(progress->GetSaveTime("Atlantis"), std::numeric_limits<double>::max());
}

}  // namespace
