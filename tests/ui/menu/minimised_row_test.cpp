// The minimised panel's single row under a player's finger: it keeps its element while a finger is on
// it, whatever ends the hold, and shows the best row once the finger is lifted.

#include "tests/ui/menu/menu_fixture.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace MenuTesting {
namespace {

class MinimisedRowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetPreset(0);
        SetSoft(1e15);
    }
    engine::input::Input& Input() { return engine->GetInput(); }
    std::vector<MenuBodyRowElement*> VisibleRows() const {
        std::vector<MenuBodyRowElement*> shown;
        for (MenuBodyRowElement* row : Elements()->Rows())
            if (row->Owner().ActiveSelf()) shown.push_back(row);
        return shown;
    }
    glm::vec2 BuyButton(MenuBodyRowElement& row) {
        engine->Ui().UpdateLayout();
        return row.buySoft->Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
};

TEST_F(MinimisedRowTest, AFingerThatSlipsWhileHoldingKeepsTheRowAndBuysNothingElse) {
    MenuBodyRowElement* shown = Elements()->BestRowNow();
    ASSERT_NE(shown, nullptr);
    const glm::vec2 p = BuyButton(*shown);
    Input().Press(1, p);
    driver.RunSeconds(1);
    ASSERT_GT(SavedStep(*shown), 0);
    // The finger slips sideways: the list takes the drag and the hold ends, the finger stays down.
    Input().Move(1, p + glm::vec2(30, 0));
    driver.Step();
    ASSERT_FALSE(shown->IsRepeating());
    std::vector<int> steps;
    for (MenuBodyRowElement* row : Elements()->Rows()) steps.push_back(SavedStep(*row));
    driver.RunSeconds(1);
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{shown}) << "the row stays under the finger";
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(SavedStep(*Elements()->Rows()[i]), steps[i]) << "nothing else was bought";

    Input().Release(1, p + glm::vec2(30, 0));
    driver.RunSeconds(0.2);
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{Elements()->BestRowNow()}) << "lifted: the best row again";
}

TEST_F(MinimisedRowTest, RepeatedHoldsOfTheSameSpotEachBuyTheRowThenShown) {
    // Between holds the best row may change; every hold buys from the row shown when it starts.
    const glm::vec2 p = BuyButton(*Elements()->BestRowNow());
    for (int hold = 0; hold < 8; ++hold) {
        MenuBodyRowElement* shown = Elements()->BestRowNow();
        ASSERT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{shown});
        const int before = SavedStep(*shown);
        Input().Press(1, p);
        driver.RunSeconds(0.5);
        EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{shown}) << "hold " << hold + 1;
        Input().Release(1, p);
        driver.RunSeconds(0.3);
        EXPECT_GE(SavedStep(*shown) - before, 2) << "hold " << hold + 1;
    }
}

}  // namespace
}  // namespace MenuTesting
