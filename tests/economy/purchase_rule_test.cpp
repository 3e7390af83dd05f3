// The one purchase rule: priced, paid, placed, and what did not fit paid back; and the simulator, which
// buys through it, paying exactly what the game's own rows charge for the same purchases.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "economy/purchase.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "gameplay/gameplay_controller.h"
#include "sim/purchases.h"
#include "tests/common/start_windows.h"
#include "tests/economy/economy_fixture.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"

namespace EconomyTesting {
namespace {

using Gameplay::Purchase;

class PurchaseRuleTest : public EconomyFixture {};

// Unit k of a purchase costs 10 + k: five units from the first cost 10 + 11 + 12 + 13 + 14 = 60.
double Linear(int first, int count) {
    double sum = 0;
    for (int k = first; k < first + count; ++k) sum += 10 + k;
    return sum;
}

TEST_F(PurchaseRuleTest, WhatDoesNotFitIsPaidBackFromWhereThePlacedOnesEnded) {
    struct Case {
        const char* what;
        double money;
        int asked, room;
        std::optional<int> placed;  // nothing: the purchase did not happen
        double paid;
    } cases[] = {
        {"all fit", 100, 5, 9, 5, 60},
        {"two of five fit: units 2 to 4 go back", 100, 5, 2, 2, 21},
        {"none fit: all goes back", 100, 5, 0, 0, 0},
        {"short of money by one: nothing happens", 59, 5, 9, std::nullopt, 0},
        {"nothing asked", 100, 0, 9, std::nullopt, 0},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress()->SetMoney(Common::Currency::Soft, c.money);
        int placedBy = 0;
        const auto report = Purchase::Buy(*Progress(), Common::Currency::Soft, c.asked, Linear, [&](int n) {
            placedBy = std::min(n, c.room);
            return placedBy;
        });
        ASSERT_EQ(report.has_value(), c.placed.has_value());
        if (report) {
            EXPECT_EQ(report->placed, *c.placed);
            EXPECT_DOUBLE_EQ(report->paid, c.paid);
        }
        EXPECT_DOUBLE_EQ(Soft(), c.money - c.paid) << "the money left is what the report says was paid";
    }
}

TEST_F(PurchaseRuleTest, OneThingNotTakenCostsNothing) {
    StartGame();
    Progress()->SetMoney(Common::Currency::Soft, 50);
    EXPECT_FALSE(Purchase::BuyOne(*Progress(), 30, [] { return false; }));
    EXPECT_DOUBLE_EQ(Soft(), 50);
    EXPECT_TRUE(Purchase::BuyOne(*Progress(), 30, [] { return true; }));
    EXPECT_DOUBLE_EQ(Soft(), 20);
    EXPECT_FALSE(Purchase::BuyOne(*Progress(), 30, [] { return true; })) << "20 does not pay 30";
    EXPECT_DOUBLE_EQ(Soft(), 20);
}

// --- the simulator against the game -------------------------------------------------------------------

// One purchase of a scripted sequence: steps of an element, a level of an element, or a tap-reward level.
struct Buy {
    enum Kind { Steps, Level, TapReward } kind;
    std::string element;
    int count = 1;
};

// What a sequence left behind: the money its purchases took and every element's steps and level.
struct Outcome {
    double spent = 0;
    std::map<std::string, std::pair<int, int>> elements;
    int tapRewardLevel = 0;
    bool operator==(const Outcome&) const = default;
};

constexpr const char* building = "EiffelTower";
constexpr double budget = 1e12;

Outcome Read(const Data::Progress& progress, double spent) {
    Outcome outcome{spent, {}, progress.MoneySoftIncrementLevel()};
    for (const auto& entry : (*Data::Buildings::Instance())[building]->EditorElements()) {
        const Data::Element* e = entry.Element();
        outcome.elements[e->Name()] = {progress.GetElementStep(building, e), progress.GetElementLevel(building, e)};
    }
    return outcome;
}

const Data::Element* ElementNamed(const std::string& name) { return (*Data::Elements::Instance())[name]; }

// The game: the gameplay screen as a player finds it, its element rows buying as a held button does and
// its upgrade rows as a tap on their buy button does.
Outcome PlayInTheGame(const std::vector<Buy>& sequence, std::map<std::string, int>& startSteps) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    content::RegisterContent(engine);
    engine.LoadScene("Loading");
    auto elements = [&]() -> UI::Menu::MenuBodyElements* {
        engine::SceneObject* o = engine.FindObject("/UI/Menu/Bodies/Elements");
        return o ? o->GetComponent<UI::Menu::MenuBodyElements>() : nullptr;
    };
    const bool up = driver.RunUntil([&] {
        auto* c = testing_support::InitializedGameplay();
        return c && c->CurrentBuilding() && elements() && !elements()->Rows().empty();
    }, 2400);
    EXPECT_TRUE(up) << "the gameplay screen did not come up";
    if (!up) return {};
    testing_support::PutAwayStartWindows(engine, driver);
    Data::Progress& progress = *Data::Progress::Instance();
    for (const auto& [name, steps] : Read(progress, 0).elements) startSteps[name] = steps.first;
    progress.SetMoney(Common::Currency::Soft, budget);

    // The income of the frames in between is no purchase: what each one took is read around it.
    double spent = 0;
    const auto paying = [&](auto&& purchase) {
        const double before = progress.GetMoney(Common::Currency::Soft);
        purchase();
        spent += before - progress.GetMoney(Common::Currency::Soft);
    };
    auto* upgradesTab = engine.FindObject("/UI/Menu/Tabs/Upgrades")->GetComponent<engine::ui::Toggle>();
    for (const Buy& buy : sequence) {
        if (buy.kind == Buy::Steps) {
            for (UI::Menu::MenuBodyRowElement* row : elements()->Rows())
                if (row->Element()->Name() == buy.element) paying([&] { row->BuySoft(buy.count); });
            continue;
        }
        upgradesTab->SetIsOn(true);
        driver.RunSeconds(0.2);
        const std::string row = buy.kind == Buy::TapReward ? "MoneySoftIncrement" : buy.element;
        engine::SceneObject* button = engine.FindObject("/UI/Menu/Bodies/Upgrades/Viewport/Content/" + row + "/Actions/BuySoft");
        EXPECT_TRUE(button) << row;
        if (button) paying([&] { button->GetComponent<engine::ui::Button>()->OnClick.Raise(); });
    }
    return Read(progress, spent);
}

// The simulator: a fresh game with the same steps built, buying through its own calls.
Outcome PlayInTheSimulator(const std::vector<Buy>& sequence, const std::map<std::string, int>& startSteps) {
    engine::Engine engine;
    content::RegisterContent(engine);
    Data::Progress& progress = *Data::Progress::Instance();
    progress.OwnBuilding(building, 0);
    for (const auto& [name, steps] : startSteps) progress.SetElementStep(building, ElementNamed(name), steps);
    progress.SetMoney(Common::Currency::Soft, budget);
    for (const Buy& buy : sequence) {
        switch (buy.kind) {
        case Buy::Steps: Sim::BuySteps(progress, building, ElementNamed(buy.element), buy.count); break;
        case Buy::Level: Sim::BuyElementLevel(building, ElementNamed(buy.element)); break;
        case Buy::TapReward: Sim::BuyTapReward(building); break;
        }
    }
    return Read(progress, budget - progress.GetMoney(Common::Currency::Soft));
}

TEST(SimulatorAgainstTheGame, TheSameSequenceOfPurchasesCostsTheSameAndBuildsTheSame) {
    // Steps one by one and in hold-sized batches, one more than an element has left (the rest is paid
    // back), levels of elements with and without a built step, and tap-reward levels.
    const std::vector<Buy> sequence = {
        {Buy::Steps, "Stone", 1}, {Buy::Steps, "Stone", 1},  {Buy::Steps, "Stone", 6}, {Buy::Level, "Stone"},
        {Buy::TapReward},         {Buy::Steps, "Steel", 4},  {Buy::Level, "Steel"},    {Buy::Level, "Wood"},
        {Buy::Steps, "Stone", 40}, {Buy::Level, "Stone"},    {Buy::TapReward},         {Buy::Steps, "Wood", 3},
    };
    std::map<std::string, int> startSteps;
    const Outcome game = PlayInTheGame(sequence, startSteps);
    ASSERT_GT(game.spent, 0);
    ASSERT_FALSE(startSteps.empty());
    const Outcome simulator = PlayInTheSimulator(sequence, startSteps);
    EXPECT_DOUBLE_EQ(simulator.spent, game.spent);
    EXPECT_EQ(simulator.elements, game.elements);
    EXPECT_EQ(simulator.tapRewardLevel, game.tapRewardLevel);
    EXPECT_GT(game.elements.at("Stone").first, startSteps.at("Stone")) << "the sequence built something";
}

}  // namespace
}  // namespace EconomyTesting
