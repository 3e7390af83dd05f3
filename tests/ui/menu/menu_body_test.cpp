// The menu's layout as the tutorial finds it, the tabs, the order of the element rows, the badge, the
// best row of the minimised panel and the scroll bar's fading.

#include "tests/ui/menu/menu_fixture.h"

#include <algorithm>

#include "engine/input/gesture.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/toggle_group.h"
#include "gameplay/obscure_controller.h"
#include "ui/common/rect_geometry.h"
#include "ui/menu/menu_tab.h"
#include "ui/menu/miss_note.h"

namespace MenuTesting {
namespace {

// Drives the live menu through scene objects, the input service and the test driver's clock, then
// reads the outcome back from the rows, tabs, badge, scroll bar and panel. This fixture reads the
// element list and its badge, while a second one further down measures the panel itself. Tests
// change money, building steps or the panel preset first, and expect the list to follow. Since
// animations and gestures need simulated time, checks on them come after the driver has run.
class MenuBodyTest : public MenuTest {
protected:
    // Goes by each row's own active flag, so a row counts even if a parent is hidden. The list's
    // order is kept, so comparing with a one-element vector checks both which row shows and that
    // no other does.
    std::vector<MenuBodyRowElement*> VisibleRows() const {
        std::vector<MenuBodyRowElement*> shown;
        for (MenuBodyRowElement* row : Elements()->Rows())
            if (row->Owner().ActiveSelf()) shown.push_back(row);
        return shown;
    }
    Common::UI::MissNote& Badge() const { return *FindMenu()->FindTab("Elements")->missNote; }
};

TEST_F(MenuBodyTest, TheScreenHasEveryObjectTheTutorialLooksUp) {
    // EXPECT rather than ASSERT, so one run reports every path that is absent.
    for (const char* path : {"/UI/Menu", "/UI/Menu/Bodies/Elements", "/UI/Menu/Tabs/Elements", "/UI/Menu/ObscureToggle",
                             "/UI/Menu/ResizerHandle", "/UI/GameplayView", "/UI/Menu/Bodies/Elements/Viewport/Content/Stone",
                             "/UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft", "/UI/Boosts",
                             "/UI/Boosts/IncomeRate", "/UI/Boosts/TimeMachine", "/UI/Boosts/Roulette",
                             "/UI/Menu/Bodies/Upgrades/Viewport/Content/MoneySoftIncrement/Actions/BuySoft",
                             "/UI/Menu/Bodies/Upgrades/Viewport/Content/Stone",
                             "/UI/Menu/Bodies/Upgrades/Viewport/Content/Stone/Actions/BuySoft"})
        EXPECT_NE(engine->FindObject(path), nullptr) << path;
    for (const char* tab : {"/UI/Menu/Tabs/Elements", "/UI/Menu/Tabs/Upgrades", "/UI/Menu/Tabs/Shop"}) {
        engine::SceneObject* object = engine->FindObject(tab);
        // Has to stop the test here, because the next line dereferences the object.
        ASSERT_NE(object, nullptr) << tab;
        EXPECT_NE(object->GetComponent<engine::ui::Toggle>(), nullptr) << tab;
    }
}

TEST_F(MenuBodyTest, TheSeeThroughToggleShowsAndChangesTheSetting) {
    auto* toggle = engine->FindObject("/UI/Menu/ObscureToggle")->GetComponent<engine::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    const bool before = Gameplay::ObscureController::LookThrough();
    EXPECT_EQ(toggle->IsOn(), before);
    // Flipped and then put back, which checks both directions and leaves the setting, read through
    // a static call, as it was found.
    toggle->SetIsOn(!before);
    EXPECT_EQ(Gameplay::ObscureController::LookThrough(), !before);
    toggle->SetIsOn(before);
    EXPECT_EQ(Gameplay::ObscureController::LookThrough(), before);
}

TEST_F(MenuBodyTest, TabsKeepTheirPlaceWhenSelectedAndTheTraySlidesUnderTheSelectedOne) {
    Menu* menu = FindMenu();
    menu->AddTab("Second", "UI/Menu/Bodies/Elements", "gem");
    menu->AddTab("Third", "UI/Menu/Bodies/Elements", "star");
    driver.RunSeconds(0.5);
    const auto& tabs = menu->Tabs();
    const size_t n = tabs.size();
    // The layout is updated before each reading, otherwise the rectangle could still reflect the
    // anchors from before the last change.
    const auto centreOf = [&](size_t i) {
        engine->Ui().UpdateLayout();
        return tabs[i]->RectTransform().ScreenRect().Center();
    };
    // Recorded before any selection and used for all later taps, so a tab that shifted would be
    // both measured as moved and missed by its tap.
    std::vector<glm::vec2> places;
    for (size_t i = 0; i < n; ++i) places.push_back(centreOf(i));
    // Tapped in turn, and each one twice: the same spot always selects the same tab.
    for (size_t selected : {size_t{1}, size_t{2}, size_t{2}, size_t{0}, size_t{1}}) {
        engine->GetInput().Tap(places[selected]);
        driver.RunSeconds(0.5);
        EXPECT_FALSE(menu->IsHighlighting());
        ASSERT_TRUE(tabs[selected]->Toggle()->IsOn()) << selected;
        for (size_t i = 0; i < n; ++i) {
            const auto geometry = Common::UI::RectGeometry::From(tabs[i]->RectTransform());
            // The tabs share the width equally: with five tabs, tab 1 spans 0.2 to 0.4, selected
            // or not.
            EXPECT_NEAR(geometry.anchorMin.x, static_cast<float>(i) / n, 1e-5) << i;
            EXPECT_NEAR(geometry.anchorMax.x, static_cast<float>(i + 1) / n, 1e-5) << i;
            EXPECT_NEAR(glm::distance(centreOf(i), places[i]), 0, 0.01f) << "tab " << i << " moved";
        }
        EXPECT_EQ(Common::UI::RectGeometry::From(*menu->tabTray), Common::UI::RectGeometry::From(tabs[selected]->RectTransform()));
        // Only the selected tab's body shows, and it is the active one.
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(tabs[i]->Body()->Owner().ActiveSelf(), i == selected) << i;
        EXPECT_EQ(menu->ActiveMenuBody(), tabs[selected]->Body());
    }
}

TEST_F(MenuBodyTest, RowsGoByTheirFirstPriceWithDoneRowsLastAndLinesBetween) {
    const auto& rows = Elements()->Rows();
    ASSERT_GE(rows.size(), 3u);
    // The price of step 0, not of the next step, so the expected order does not depend on how far
    // a row has been built.
    auto firstPrice = [&](const MenuBodyRowElement* row) { return BalanceOf(*row).GetPrice(0); };
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(firstPrice(rows[i - 1]), firstPrice(rows[i])) << i;
    // Rows take the even sibling places and the separation lines fit between them: three rows sit
    // at 0, 2 and 4, with two lines at 1 and 3.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Owner().SiblingIndex(), 2 * i) << "row " << i;
    EXPECT_EQ(Elements()->separationLines.size(), rows.size() - 1);

    // The cheapest row done: it goes to the end.
    MenuBodyRowElement* cheapest = rows.front();
    // Adding the full step count completes the row, and claiming its reward is what makes it done
    // for the ordering. The pointer was copied out beforehand because rows refers to the live
    // list, whose front changes with the move.
    Building().AddSteps(cheapest->Element(), cheapest->StepsCount(), false, true);
    cheapest->ClaimReward();
    EXPECT_EQ(Elements()->Rows().back(), cheapest);
    EXPECT_EQ(cheapest->Owner().SiblingIndex(), 2 * (rows.size() - 1));
}

TEST_F(MenuBodyTest, TheBadgeCountsTheRowsThatCanBeBoughtNow) {
    SetSoft(0);
    EXPECT_FALSE(Badge().Owner().ActiveSelf());
    std::vector<double> prices;
    for (const MenuBodyRowElement* row : Elements()->Rows()) prices.push_back(row->BuyPrice());
    std::sort(prices.begin(), prices.end());
    ASSERT_GE(prices.size(), 3u);
    // The gap must be strict for the badge to read exactly 2. With prices 10, 20 and 30, money of
    // 20 covers the first two, each judged alone against the whole balance, while a third row at
    // 20 would make it 3.
    ASSERT_LT(prices[1], prices[2]) << "the content needs a third row dearer than the second";
    SetSoft(prices[1]);
    EXPECT_TRUE(Badge().Owner().ActiveSelf());
    EXPECT_EQ(Badge().countLabel->GetText(), "2");
    // While a button is held the count may fall, never rise.
    FindMenu()->RetainUIBusy();
    SetSoft(1e15);
    EXPECT_EQ(Badge().countLabel->GetText(), "2");
    SetSoft(0);
    EXPECT_FALSE(Badge().Owner().ActiveSelf());
    // Balances the retain above. The money is raised only after this, so the count is free to
    // climb to every row.
    FindMenu()->ReleaseUIBusy();
    SetSoft(1e15);
    EXPECT_EQ(Badge().Count(), static_cast<int>(Elements()->Rows().size()));
}

TEST_F(MenuBodyTest, TheMinimisedPanelShowsTheBestRow) {
    SetPreset(0);
    ASSERT_TRUE(FindMenu()->IsMinimized());
    // A copy, not a reference: claiming rewards reorders the live list, and both rows[1] and the
    // loop further down need a stable sequence.
    const auto rows = Elements()->Rows();
    ASSERT_GE(rows.size(), 3u);
    auto cheapestIncomplete = [&] {
        MenuBodyRowElement* best = nullptr;
        // The strict comparison keeps the earlier row when two prices are equal.
        for (MenuBodyRowElement* row : Elements()->Rows())
            if (!row->IsComplete() && (!best || row->BuyPrice() < best->BuyPrice())) best = row;
        return best;
    };
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{cheapestIncomplete()});

    // A complete row with its reward waiting comes first.
    MenuBodyRowElement* finished = rows[1];
    // Completed but deliberately not claimed, since the waiting reward is what puts this row ahead
    // of cheaper incomplete ones.
    Building().AddSteps(finished->Element(), finished->StepsCount(), false, true);
    Elements()->KeepBestRow();
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{finished});

    // Under this behaviour a waiting reward no longer counts: the finished row gives way to the
    // first incomplete one in list order, whatever its price.
    Elements()->SetBestRowBehaviour(MenuBodyElements::BestRow::FirstUncomplete);
    MenuBodyRowElement* firstIncomplete = nullptr;
    for (MenuBodyRowElement* row : Elements()->Rows())
        if (!row->IsComplete() && !firstIncomplete) firstIncomplete = row;
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{firstIncomplete});

    // Everything built and claimed: the last row, or the dearest one.
    for (MenuBodyRowElement* row : rows) {
        Building().AddSteps(row->Element(), row->StepsCount(), false, true);
        row->ClaimReward();
    }
    // No incomplete row is left, so each behaviour falls back: this one to the last row of the
    // reordered list, the other, set below, to the row with the highest buy price.
    Elements()->KeepBestRow();
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{Elements()->Rows().back()});
    Elements()->SetBestRowBehaviour(MenuBodyElements::BestRow::FirstCheapestOrUnrewarded);
    MenuBodyRowElement* dearest = *std::max_element(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->BuyPrice() < b->BuyPrice(); });
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{dearest});

    // Opening the panel shows every row again (once the finished landmark's show has put it away).
    driver.Step(2);
    SetPreset(2);
    EXPECT_EQ(VisibleRows().size(), rows.size());
}

TEST_F(MenuBodyTest, HoldingTheMinimisedRowToTheEndShowsItsRewardAndThenTheNextRow) {
    SetPreset(0);
    SetSoft(1e15);
    MenuBodyRowElement* shown = Elements()->BestRowNow();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{shown});
    Press(*shown);
    // There is no Release call in this test: the hold has to end by itself when the row completes,
    // which the busy check below confirms. The limit makes a hold that never gets there fail the
    // assertion.
    ASSERT_TRUE(driver.RunUntil([&] { return shown->IsComplete(); }, 60 * 30));
    // The last step hid the button, which ended the hold.
    EXPECT_FALSE(FindMenu()->IsUIBusy());
    driver.Step(2);
    EXPECT_EQ(VisibleRows(), std::vector<MenuBodyRowElement*>{shown}) << "its reward is waiting";
    EXPECT_TRUE(shown->claimRewardButton->Owner().ActiveInHierarchy());
    shown->ClaimReward();
    ASSERT_EQ(VisibleRows().size(), 1u);
    EXPECT_NE(VisibleRows().front(), shown);
    EXPECT_FALSE(VisibleRows().front()->IsComplete());
}

TEST_F(MenuBodyTest, TheMultiplierButtonCyclesThroughItsMultipliers) {
    UI::BuyMultiplierButton* button = FindMenu()->MultiplierButton();
    ASSERT_NE(button, nullptr);
    button->multipliers = {1, 10, 100};
    std::vector<int> raised;
    button->OnMultiplierChanged.Add([&](int m) { raised.push_back(m); });
    for (int i = 0; i < 3; ++i) button->SwitchMultiplier();
    // The first switch already moves on from x1, so 10 is raised first and the third switch wraps
    // round to 1.
    EXPECT_EQ(raised, (std::vector<int>{10, 100, 1}));
    EXPECT_EQ(button->text->GetText(), "x1");
    button->multipliers.clear();
    button->SwitchMultiplier();
    EXPECT_EQ(button->Multiplier(), 1) << "an empty list reads as x1";
}

TEST_F(MenuBodyTest, TheScrollBarStaysWhileTheListMovesAndFadesASecondAfter) {
    MenuBodyElements* body = Elements();
    ASSERT_TRUE(body->scrollBarView);
    // Six calls half a second apart span three seconds, well over the one-second delay, so the bar
    // stays opaque only if each call starts the delay again.
    for (int i = 0; i < 6; ++i) {
        body->ShowScroll();
        driver.RunSeconds(0.5);
    }
    EXPECT_NEAR(body->scrollBarView->color.a, 1.0f, 1e-6);
    body->ShowScroll();
    driver.RunSeconds(0.9);
    EXPECT_NEAR(body->scrollBarView->color.a, 1.0f, 1e-6) << "still shown within the second";
    // Now 1.5 seconds after the last call, half a second into the fade, so the alpha should be
    // near the middle. The next wait brings it to 2.2 seconds, when the fade must be over.
    driver.RunSeconds(0.6);
    EXPECT_LT(body->scrollBarView->color.a, 0.6f);
    EXPECT_GT(body->scrollBarView->color.a, 0.3f);
    driver.RunSeconds(0.7);
    EXPECT_FALSE(body->IsScrollShowing());
    EXPECT_LE(body->scrollBarView->color.a, 1e-6f);
}

}  // namespace
}  // namespace MenuTesting

namespace MenuTesting {
namespace {

class PanelTest : public MenuTest {
protected:
    // Looks the object up and lays out the UI on every call, because the toggle and the handle can
    // move when the panel changes height.
    glm::vec2 CentreOf(const char* path) {
        engine->Ui().UpdateLayout();
        return engine->FindObject(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
    float PanelHeight() { return FindMenu()->Owner().GetComponent<engine::ui::RectTransform>()->Size().y; }
};

TEST_F(PanelTest, ThePresetToggleStepsThroughThePresetsAndTheHandleSnapsToTheNearest) {
    auto* resizer = FindMenu()->ResizeController();
    ASSERT_EQ(resizer->ActivePresetIndex(), 0);
    // Starting from preset 0, this order is one full cycle and leaves the panel back at preset 0,
    // where the drag below has to begin.
    for (int expected : {1, 2, 0}) {
        engine->GetInput().Play(engine::input::Gesture::Tap(engine::Time::UnscaledTime(), CentreOf("/UI/Menu/PresetToggle")));
        driver.RunSeconds(0.5);
        EXPECT_EQ(resizer->ActivePresetIndex(), expected);
        EXPECT_NEAR(PanelHeight(), resizer->presets[static_cast<size_t>(expected)].offsetMax.y, 0.5f);
    }
    // Dragged up a little past half way between the first two presets: it settles on the second.
    const float from = resizer->presets[0].offsetMax.y, to = resizer->presets[1].offsetMax.y;
    const glm::vec2 grip = CentreOf("/UI/Menu/ResizerHandle");
    // Preset heights are in layout units, 960 to the screen's height, while the gesture works in
    // screen pixels. On a screen 1920 high the scale is 2, so presets 200 units apart give a drag
    // of 0.6 * 200 * 2 = 240 pixels.
    const float scale = engine->Ui().ScreenSize().y / 960.0f;
    engine->GetInput().Play(engine::input::Gesture::Drag(engine::Time::UnscaledTime(), grip,
                                                         grip + glm::vec2(0, (to - from) * 0.6f * scale), 0.3));
    // Covers the 0.3 second drag and leaves 0.7 seconds for the panel to settle on the preset.
    driver.RunSeconds(1);
    EXPECT_EQ(resizer->ActivePresetIndex(), 1);
    EXPECT_NEAR(PanelHeight(), to, 0.5f);
    EXPECT_FALSE(FindMenu()->IsMinimized());
}

}  // namespace
}  // namespace MenuTesting
