#pragma once
// The gameplay scene brought up the way the game starts it, with its menu: the element body of the
// first building and helpers to reach its rows, pay or hold their buttons and set the player's money.

#include <gtest/gtest.h>

#include <string>

#include "tests/common/start_windows.h"
#include "content/content.h"
#include "data/balance.h"
#include "data/elements.h"
#include "data/progress.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/tutorial_done.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace MenuTesting {

using UI::Menu::Menu;
using UI::Menu::MenuBodyElements;
using UI::Menu::MenuBodyRowElement;

class MenuTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        engine->LoadScene("Loading");
        const bool up = driver.RunUntil([&] {
            auto* c = testing_support::InitializedGameplay();
            return c && c->CurrentBuilding() && FindMenu() && Elements() &&
                   !Elements()->Rows().empty();
        }, 2400);
        ASSERT_TRUE(up) << "the gameplay scene and its menu did not come up";
        testing_support::PutAwayStartWindows(*engine, driver);
        driver.RunSeconds(0.5);  // the panel settles at its first preset
    }

    Menu* FindMenu() const {
        engine::SceneObject* o = engine->FindObject("/UI/Menu");
        return o ? o->GetComponent<Menu>() : nullptr;
    }
    MenuBodyElements* Elements() const {
        engine::SceneObject* o = engine->FindObject("/UI/Menu/Bodies/Elements");
        return o ? o->GetComponent<MenuBodyElements>() : nullptr;
    }
    Gameplay::Building& Building() const { return *Gameplay::GameplayController::Instance()->CurrentBuilding(); }
    Data::Progress& Progress() const { return *Data::Progress::Instance(); }
    MenuBodyRowElement* Row(const std::string& element) const {
        for (MenuBodyRowElement* row : Elements()->Rows())
            if (row->Element() && row->Element()->Name() == element) return row;
        return nullptr;
    }
    const Data::Balance::ElementBalance& BalanceOf(const MenuBodyRowElement& row) const {
        return (*Data::Balance::Instance())[Building().Owner().Name()][row.Element()];
    }
    int SavedStep(const MenuBodyRowElement& row) const {
        return Progress().GetElementStep(Building().Owner().Name(), row.Element());
    }
    void SetSoft(double amount) { Progress().SetMoney(Common::Currency::Soft, amount); }
    double Soft() const { return Progress().GetMoney(Common::Currency::Soft); }
    // Presses or releases a row's buy button as a finger would.
    static void Press(MenuBodyRowElement& row) { row.buySoft->OnPointerDown(); }
    static void Release(MenuBodyRowElement& row) { row.buySoft->OnPointerUp(false); }
    void SetPreset(int index) {
        FindMenu()->ResizeController()->SetPresetIndex(index);
        driver.RunSeconds(0.5);
    }
};

}  // namespace MenuTesting
