// The upgrade body and its rows as the player meets them: which button a row shows in each state,
// what a tap on it buys, the order of the rows and the tab's badge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/upgrades_body_builder.h"
#include "economy/income_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/building.h"
#include "gameplay/buildables/buildable.h"
#include "economy/ads_wrapper.h"
#include "services/movrelle/advert_card.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/movrelle/movrelle_plugin.h"
#include "tests/common/upgrades_fixture.h"
#include "ui/menu/upgrades/menu_body_row_upgrade.h"
#include "ui/menu/upgrades/menu_body_upgrades.h"

namespace UpgradesTesting {
namespace {

using Row = UI::Menu::MenuBodyRowUpgrade;
using Movrelle::MovrelleLocator;

// A piece that only counts its steps.
class Piece : public Gameplay::Buildables::Buildable {
public:
    // Replaced for each piece when the building is made, so that every element gets its own number
    // of steps.
    int stepsCount = 10;
    int StepsCount() const override { return stepsCount; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    Gameplay::Box GetBounds() const override { return Gameplay::Box{glm::vec3(0.0f), glm::vec3(1.0f)}; }

protected:
    void OnStep(int, bool) override {}
};

class UpgradeRowsTest : public UpgradesFixture {
protected:
    void SetUp() override {
        // Chosen before the base set-up, so that everything started there already finds this
        // backend.
        MovrelleLocator::SetBackend(MovrelleLocator::Backend::Local, 2);
        UpgradesFixture::SetUp();
        engine->GetScreen().SetSize({540, 960});
        building = MakeBuilding();
        driver->Step(2);  // the building counts its steps
        engine::SceneObject* canvas = engine->CreateObject("UI");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::SceneObject* root = engine->CreateObject("Upgrades", canvas);
        content::menu::BuildUpgradesBody(*root);
        body = root->GetComponent<UI::Menu::MenuBodyUpgrades>();
        // Subscribed before the first refill, so the count that the refill produces is caught as
        // well.
        body->OnMissedActionsCountChanged().Add([this](int count) { badge = count; });
        Refill();
    }
    void TearDown() override {
        UpgradesFixture::TearDown();
        // The backend is a static setting that outlives the test, so it is set again without the
        // extra argument once the fixture is down.
        MovrelleLocator::SetBackend(MovrelleLocator::Backend::Local);
    }

    Gameplay::Building* MakeBuilding() {
        // Element levels are written and read under this building name throughout the tests.
        engine::SceneObject* object = engine->CreateObject("EiffelTower");
        auto* made = object->AddComponent<Gameplay::Building>();
        object->SetName("EiffelTower");
        // One piece carries all the steps of its element, and the list order is the build order:
        // 40 steps of Stone, then 20 of Glass, then 20 of Steel.
        for (const auto& [name, steps] : std::vector<std::pair<std::string, int>>{{"Stone", 40}, {"Glass", 20}, {"Steel", 20}}) {
            auto* piece = engine->CreateObject(name + "Piece", object)->AddComponent<Piece>();
            piece->element = Element(name);
            piece->stepsCount = steps;
            made->buildOrder.emplace_back(Element(name), std::vector<engine::Ref<Gameplay::Buildables::Buildable>>{piece});
        }
        return made;
    }
    // Refilling binds the rows to the building and sorting then places them, so tests start from
    // rows in their proper order.
    void Refill() {
        body->Refill(building);
        body->Sort();
    }
    Row& RowNamed(const std::string& name) {
        Row* row = body->FindRow(name);
        EXPECT_TRUE(row) << name;
        return *row;
    }
    // Reads the order from the children of the rows' place. The dividing lines between rows carry
    // no row component and are skipped.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        engine::SceneObject* place = body->rowsPlace.Get();
        for (size_t i = 0; i < place->ChildCount(); ++i)
            if (place->Child(i)->GetComponent<Row>()) names.push_back(place->Child(i)->Name());
        return names;
    }
    // Asks for activity in the whole hierarchy, so a button under a hidden parent counts as
    // hidden, and so does a missing object.
    static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    Gameplay::Building* building = nullptr;
    UI::Menu::MenuBodyUpgrades* body = nullptr;
    // Starts at a value no count can have, so an expected 0 proves that the body really reported
    // it.
    int badge = -1;
};

// The cases run one after another on the same body and progress, so each sets the money, level and
// steps it relies on. For the global rows nothing is refilled or stepped in between: the rows have
// to follow the changes of progress themselves.
TEST_F(UpgradeRowsTest, EachStateShowsItsButton) {
    struct Case {
        const char* name;
        const char* row;
        double soft;
        int level;
        int built;  // steps of the row's element, if it is one
        // The soft button's own interactable flag follows the money alone, so it is true even
        // where an advert, a lock or completion hides the button. The last flag is the row's: in
        // these cases it is true only when the soft button is both shown and affordable.
        bool softShown, softInteractable, adsShown, lockedShown, completeShown, interactable;
        const char* price;
    };
    // The bank's price starts at 100 and doubles with each level, and "a" stands for thousands:
    // level 5 costs 100 * 32 = 3200, shown as "3.2a", and level 6 costs 6400, shown as "6.4a".
    // Stone starts at 50 and costs 200 at level 2. The price text is kept up to date even while
    // the button that carries it is hidden.
    const std::vector<Case> cases = {
        {"affordable", "MoneySoftIncrement", 100, 0, 0, true, true, false, false, false, true, "10"},
        {"too dear", "MoneySoftIncrement", 5, 0, 0, true, false, false, false, false, false, "10"},
        {"last soft-only level", "BankTime", 1e9, 5, 0, true, true, false, false, false, true, "3.2a"},
        {"advert level", "BankTime", 1e9, 6, 0, false, true, true, false, false, false, "6.4a"},
        {"after an advert level", "BankTime", 1e9, 7, 0, true, true, false, false, false, true, "12.8a"},
        {"element, affordable", "Stone", 100, 0, 4, true, true, false, false, false, true, "50"},
        {"element, last level for an advert", "Stone", 1e9, 2, 4, false, true, true, false, false, false, "200"},
        {"element, nothing built", "Glass", 1e9, 0, 0, false, true, false, true, false, false, "40"},
        {"complete", "BankTime", 1e9, globalLevels, 0, false, true, false, false, true, false, "410a"},
        {"element complete", "Steel", 1e9, elementLevels, 3, false, true, false, false, true, false, "480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSoft(c.soft);
        const std::string row = c.row;
        if (row == "BankTime") Progress()->SetBankTimeLevel(c.level);
        else if (row == "MoneySoftIncrement") Progress()->SetMoneySoftIncrementLevel(c.level);
        else {
            Build(row, c.built);
            // Progress takes an increase here, not a target, so the present level is subtracted
            // first. Stone going from level 0 to the case's level 2 adds 2.
            Progress()->AddElementLevel("EiffelTower", Element(row), c.level - Progress()->GetElementLevel("EiffelTower", Element(row)));
        }
        Row& r = RowNamed(row);
        EXPECT_EQ(Shown(&r.buySoft->Owner()), c.softShown);
        EXPECT_EQ(r.buySoft->Interactable(), c.softInteractable);
        EXPECT_EQ(r.buySoftFace->color == r.buySoftDisabledColor, !c.softInteractable);  // grey when out of reach
        EXPECT_EQ(Shown(&r.buyAds->Owner()), c.adsShown);
        // The first object of each list stands for the whole locked or complete group.
        EXPECT_EQ(Shown(r.lockedVisible[0].Get()), c.lockedShown);
        EXPECT_EQ(Shown(r.completeVisible[0].Get()), c.completeShown);
        EXPECT_EQ(r.Interactable(), c.interactable);
        EXPECT_EQ(r.buyPrice->GetText(), c.price);
        EXPECT_EQ(r.level->GetText(), std::to_string(c.level) + " lvl");
    }
}

TEST_F(UpgradeRowsTest, ALockedElementIsDimmedUntilItsFirstStep) {
    SetSoft(1000);
    Row& glass = RowNamed("Glass");
    // Without this check an empty list would let both loops over the dimmed objects pass without
    // testing anything.
    ASSERT_FALSE(glass.fadingObjects.empty());
    for (const auto& g : glass.fadingObjects) EXPECT_FLOAT_EQ(g->color.a, 0.75f);
    EXPECT_TRUE(Shown(glass.lockedVisible[0].Get()));
    EXPECT_EQ(glass.upgradeProfit->GetText(), "0/s");

    Build("Glass", 2);  // the row follows the step at once, not at the next change of money
    for (const auto& g : glass.fadingObjects) EXPECT_FLOAT_EQ(g->color.a, 1.0f);
    EXPECT_FALSE(Shown(glass.lockedVisible[0].Get()));
    EXPECT_TRUE(Shown(&glass.buySoft->Owner()));
    EXPECT_TRUE(glass.Interactable());
    // Two steps earn 6 a second, 3 for each step. The next level would add 1 for each step built,
    // hence the "+2/s" beside it.
    EXPECT_EQ(glass.upgradeProfit->GetText(), "6/s");
    EXPECT_EQ(glass.upgradeProfitChange->GetText(), "+2/s");
}

TEST_F(UpgradeRowsTest, TappingBuyRaisesTheLevelAndTheIncome) {
    Build("Stone", 4);
    SetSoft(75);
    auto* income = Gameplay::IncomeController::Instance();
    // Kept as a baseline, so the test measures what the level adds rather than the whole income.
    const double before = income->GetIncomeForDuration(1, false);
    Row& stone = RowNamed("Stone");
    EXPECT_EQ(stone.upgradeProfit->GetText(), "8/s");
    Tap(stone.buySoft.Get());
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Stone")), 1);
    // The first level costs 50, which leaves 75 - 50 = 25.
    EXPECT_DOUBLE_EQ(Soft(), 25);
    // The level adds 1 a second for each of the four steps, taking Stone from 8 to 12.
    EXPECT_DOUBLE_EQ(income->GetIncomeForDuration(1, false), before + 4);
    EXPECT_EQ(stone.level->GetText(), "1 lvl");
    EXPECT_EQ(stone.upgradeProfit->GetText(), "12/s");
    EXPECT_EQ(stone.buyPrice->GetText(), "100");
    // The price has doubled to 100 and only 25 is left, so the purchase itself must switch the
    // button off.
    EXPECT_FALSE(stone.buySoft->Interactable());
    // Too dear now: another tap buys nothing.
    Tap(stone.buySoft.Get());
    EXPECT_EQ(Progress()->GetElementLevel("EiffelTower", Element("Stone")), 1);
    EXPECT_DOUBLE_EQ(Soft(), 25);

    // The 25 left still covers this row's price of 10. One level turns a tap reward of 1 into 2.
    Tap(RowNamed("MoneySoftIncrement").buySoft.Get());
    EXPECT_EQ(Progress()->MoneySoftIncrementLevel(), 1);
    EXPECT_DOUBLE_EQ(income->ApplyIncrementIncome(1), 2);
}

// Global rows come first in a fixed order, then elements by price, with completed elements at the
// end.
TEST_F(UpgradeRowsTest, RowsSortGlobalFirstThenOpenElementsCheapestFirst) {
    // Nothing is built yet, so all three elements are locked, and price alone puts Glass at 40
    // before Stone at 50.
    EXPECT_EQ(Order(), (std::vector<std::string>{"MoneySoftIncrement", "BankTime", "Glass", "Stone", "Steel"}));
    Build("Glass", 1);
    // Takes Glass to its last level. Although it was the cheapest, it must now fall behind even
    // Steel, which is still locked.
    Progress()->AddElementLevel("EiffelTower", Element("Glass"), elementLevels);
    Progress()->SetBankTimeLevel(globalLevels);  // complete global rows keep their place
    body->Sort();
    EXPECT_EQ(Order(), (std::vector<std::string>{"MoneySoftIncrement", "BankTime", "Stone", "Steel", "Glass"}));
    // Lines alternate with rows.
    engine::SceneObject* place = body->rowsPlace.Get();
    // Five rows with a line between each pair of neighbours make 5 + 4 = 9 children, rows at even
    // places and lines at odd ones.
    ASSERT_EQ(place->ChildCount(), 9u);
    for (size_t i = 0; i < place->ChildCount(); ++i) EXPECT_EQ(place->Child(i)->GetComponent<Row>() != nullptr, i % 2 == 0) << i;
}

TEST_F(UpgradeRowsTest, TheBadgeCountsAffordableSoftButtons) {
    SetSoft(0);
    EXPECT_EQ(badge, 0);
    Build("Stone", 3);
    SetSoft(55);  // the tap reward (10) and Stone (50); the bank (100) is too dear, Glass and Steel locked
    // Each row is compared with the whole balance on its own: 10 and 50 both count, though 55
    // would not pay for the two together.
    EXPECT_EQ(badge, 2);
    SetSoft(5000);
    // The bank's 100 is now within reach and joins the count. Glass and Steel stay out however
    // much money there is, because nothing of them is built.
    EXPECT_EQ(badge, 3);
    // At an advert level the soft button makes way, and the badge does not count it.
    Progress()->SetBankTimeLevel(6);
    EXPECT_EQ(badge, 2);
}

TEST_F(UpgradeRowsTest, AWatchedAdvertGrantsExactlyOneLevelAndAClosedOneNone) {
    Common::AdsWrapper* ads = Common::AdsWrapper::Instance();
    ads->Init();
    driver->RunSeconds(3);  // the first video loads
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    // With no money at all, a level gained below can only come from the advert.
    SetSoft(0);
    // At level 6 the row offers an advert in place of the soft button.
    Progress()->SetBankTimeLevel(6);
    Row& bank = RowNamed("BankTime");
    ASSERT_TRUE(Shown(&bank.buyAds->Owner()));
    Tap(bank.buyAds.Get());
    // Long enough for the video to play to its end and the reward to arrive.
    driver->RunSeconds(8);
    EXPECT_EQ(Progress()->BankTimeLevel(), 7);
    EXPECT_DOUBLE_EQ(Soft(), 0);
    // Level 7 is sold for soft money again, so the row has switched back its button after the
    // reward.
    EXPECT_TRUE(Shown(&bank.buySoft->Owner()));

    Progress()->SetBankTimeLevel(8);
    driver->RunSeconds(8);  // the next video loads
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    // Called directly on the row, so this half covers what follows a request for an advert rather
    // than the button.
    bank.OnBuyAds();
    // Short enough that the advert is on screen but has not finished when it is closed.
    driver->RunSeconds(0.5);
    // The cast to a reference throws if the locator holds another kind of plugin, so this part
    // depends on the local backend chosen in the set-up.
    auto& plugin = dynamic_cast<Movrelle::MovrellePlugin&>(MovrelleLocator::getPlugin());
    ASSERT_TRUE(plugin.IsShowing());
    Tap(plugin.Card()->CloseButton());
    // Waits as long as for the watched advert, so a reward that came late would still be noticed.
    driver->RunSeconds(8);
    EXPECT_FALSE(plugin.IsShowing());
    EXPECT_EQ(Progress()->BankTimeLevel(), 8);
}

}  // namespace
}  // namespace UpgradesTesting
