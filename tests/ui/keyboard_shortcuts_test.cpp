// The gameplay screen's keys: Space held buys on in the best row, digits choose the menu's tabs, and
// neither acts behind an open window.

#include "ui/keyboard_shortcuts.h"

#include <gtest/gtest.h>

#include "data/currency.h"
#include "content/content.h"
#include "data/progress.h"
#include "engine/input/input_event.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/menu/upgrades/menu_body_upgrades.h"
#include "ui/modals/settings_modal.h"

namespace {

using UI::Menu::MenuBodyRowElement;

class KeyboardShortcutsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] { return testing_support::InitializedGameplay() != nullptr; }, 2400));
        testing_support::PutAwayStartWindows(*engine, driver);
    }
    void Key(const std::string& name, bool down) {
        engine->GetInput().Inject(engine::input::InputEvent::Key(name, down));
        driver.Step(2);
    }
    Data::Progress& Progress() { return *Data::Progress::Instance(); }
    double Soft() { return Progress().GetMoney(Common::Currency::Soft); }
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
    // The landmark's steps: a row that is finished leaves the panel, so the rows cannot be summed.
    int AllSteps() const { return Gameplay::GameplayController::Instance()->CurrentBuilding()->Step(); }
};

TEST_F(KeyboardShortcutsTest, SpaceHeldBuysOnInTheBestRowUntilItIsReleased) {
    Progress().SetMoney(Common::Currency::Soft, 1e6);
    MenuBodyRowElement* best = UI::KeyboardShortcuts::BestRow();
    ASSERT_NE(best, nullptr) << "with money every unfinished row can be bought";
    for (MenuBodyRowElement* row : engine->FindComponents<MenuBodyRowElement>()) {
        if (Shown(row) && !row->IsComplete()) {
            EXPECT_LE(MenuBodyRowElement::Compare(*best, *row), 0);
        }
    }
    const int before = best->CurrentStep();

    Key("Space", true);
    driver.RunSeconds(1.5);
    const int held = best->CurrentStep();
    EXPECT_GT(held, before + 1) << "a hold, not a single purchase";
    Key("Space", false);
    driver.RunSeconds(1);
    EXPECT_EQ(best->CurrentStep(), held) << "released, it stops";
    EXPECT_LT(Soft(), 1e6);

    // Pressed twenty times, it buys at least a step each time (in whichever row is best by then) and
    // never keeps going by itself.
    const int start = AllSteps();
    for (int i = 0; i < 20; ++i) {
        Key("Space", true);
        Key("Space", false);
    }
    driver.RunSeconds(0.5);
    const int afterPresses = AllSteps();
    EXPECT_GE(afterPresses, start + 20);
    driver.RunSeconds(1);
    EXPECT_EQ(AllSteps(), afterPresses);

    // Without money nothing can be bought and Space does nothing.
    Progress().SetMoney(Common::Currency::Soft, 0);
    driver.Step(2);
    EXPECT_EQ(UI::KeyboardShortcuts::BestRow(), nullptr);
}

TEST_F(KeyboardShortcutsTest, DigitsChooseTheTabsButNotBehindAWindow) {
    Key("2", true);
    Key("2", false);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Shown(engine->FindComponent<UI::Menu::MenuBodyUpgrades>(true))) << "2: the second tab, Upgrades";
    Key("1", true);
    Key("1", false);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Shown(engine->FindComponent<UI::Menu::MenuBodyElements>(true)));
    EXPECT_FALSE(Shown(engine->FindComponent<UI::Menu::MenuBodyUpgrades>(true)));
    Key("9", true);  // no ninth tab: nothing changes
    Key("9", false);
    EXPECT_TRUE(Shown(engine->FindComponent<UI::Menu::MenuBodyElements>(true)));

    Progress().SetMoney(Common::Currency::Soft, 1e6);
    ASSERT_NE(UI::Modals::SettingsModal::Show(), nullptr);
    driver.Step(2);
    MenuBodyRowElement* best = UI::KeyboardShortcuts::BestRow();
    ASSERT_NE(best, nullptr);
    const int before = best->CurrentStep();
    Key("2", true);
    Key("2", false);
    Key("Space", true);
    driver.RunSeconds(1);
    Key("Space", false);
    EXPECT_EQ(best->CurrentStep(), before) << "Space does not buy behind the settings";
    EXPECT_FALSE(Shown(engine->FindComponent<UI::Menu::MenuBodyUpgrades>(true))) << "nor do digits switch tabs";
}

}  // namespace
