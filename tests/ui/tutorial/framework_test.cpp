// The tutorial's framework in a new game: which scenario starts when, what is stored, what is hidden and
// shown again, and that it leaves nothing behind when it goes (another building, a restart).

#include <array>
#include <string>
#include <vector>

#include "engine/log.h"
#include "services/analytics/tutorial_progress.h"
#include "tests/common/start_windows.h"
#include "economy/ads_wrapper.h"
#include "tests/ui/tutorial/tutorial_fixture.h"
#include "ui/holdable_button.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/modals/quit_confirm_modal.h"

namespace TutorialTesting {
namespace {

constexpr std::array<const char*, 5> distractions = {"/UI/Boosts", "/UI/Menu/ObscureToggle", "/UI/Menu/ResizerHandle",
                                                      "/UI/Menu/Tabs/Upgrades", "/UI/Menu/Tabs/Shop"};

constexpr const char* stoneBuy = "/UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft";
constexpr double holdMoney = 500;

class TutorialFramework : public TutorialTest {
protected:
    void ExpectDistractions(bool shown) {
        for (const char* path : distractions) EXPECT_EQ(Shown(At(path)), shown) << path;
    }
    bool InterstitialsAllowed() const { return Common::AdsWrapper::Instance()->isInterstitialAllowed; }
    std::vector<Common::UI::HoldableButton*> BuyButtons() const {
        std::vector<Common::UI::HoldableButton*> buttons;
        for (UI::Menu::MenuBodyRowElement* row : At<UI::Menu::MenuBodyElements>("/UI/Menu/Bodies/Elements")->Rows())
            buttons.push_back(row->buySoft.Get());
        return buttons;
    }
};

TEST_F(TutorialFramework, ANewGameOpensOnTheGoalPageAndTeachesBuildingOnceItCloses) {
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 60));
    driver->Step(2);
    ExpectDistractions(false);
    EXPECT_FALSE(InterstitialsAllowed());
    EXPECT_EQ(Bubble(), nullptr) << "building is taught once the page is closed";
    // The start money is at the threshold's level or more: tapping is taught once it is spent.
    EXPECT_FALSE(TheTutorial()->howToEarn.IsStarted());
    EXPECT_TRUE(Utils::TutorialProgress::Exists());
    EXPECT_FALSE(Utils::TutorialProgress::IsFinalized());

    CloseGoalPage();
    EXPECT_TRUE(TheTutorial()->howToBuild.IsStarted()) << "the next scenario starts the moment the page's is finished";
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_EQ(Finished()[0].first, "GameGoal");
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 10));
    EXPECT_EQ(Bubble()->message->GetText(), "Hold the button to build");
    EXPECT_FLOAT_EQ(Bubble()->Progress(), 0);
    ExpectDistractions(false);
    EXPECT_FALSE(InterstitialsAllowed());
}

TEST_F(TutorialFramework, TheBackKeyOnThePageDoesWhatItsButtonDoes) {
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 60));
    driver->Step(30);  // the page has popped in
    engine->GetInput().PressKey("Escape");
    ASSERT_TRUE(RunUntilFinished("GameGoal", 60)) << "Escape left the goal page open";
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") == nullptr; }, 60));
    EXPECT_TRUE(TheTutorial()->howToBuild.IsStarted());
    EXPECT_EQ(engine->FindComponent<UI::Modals::QuitConfirmModal>(), nullptr) << "the key closed the page, not the game";
}

TEST_F(TutorialFramework, AStoredGoalSkipsItsPageAndKeepsInterstitialsOff) {
    Open();
    StoreFinished({"GameGoal"});
    Play();
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 30));
    driver->Step(60);
    EXPECT_EQ(Page("GameGoal"), nullptr);
    ExpectDistractions(false);
    // A game closed in the middle of the tutorial keeps interstitials off in its next session too.
    EXPECT_FALSE(InterstitialsAllowed());
}

TEST_F(TutorialFramework, AnotherBuildingRemovesTheTutorialAndShowsWhatItHid) {
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 60));
    driver->Step(2);
    ExpectDistractions(false);
    Progress().OwnBuilding("LeaningTower", 1);
    driver->Step(3);
    EXPECT_FALSE(Tutorial::IsInstanced());
    ExpectDistractions(true);
    // Nothing starts any more, whatever the money does.
    SetSoft(10);
    driver->Step(120);
    EXPECT_FALSE(Tutorial::IsInstanced());
    EXPECT_EQ(Bubble(), nullptr);
    EXPECT_EQ(engine->FindComponent<PointerHint>(), nullptr);
}

TEST_F(TutorialFramework, BotherShowBringsBackByNameOrEverythingAndForgetsWhatItShowed) {
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 60));
    driver->Step(2);
    Tutorial& tutorial = *TheTutorial();
    EXPECT_EQ(tutorial.BotherShow("NotHidden"), nullptr);
    ExpectDistractions(false);
    EXPECT_EQ(tutorial.botherObjects.size(), distractions.size());

    EXPECT_EQ(tutorial.BotherShow("Upgrades"), At("/UI/Menu/Tabs/Upgrades"));
    EXPECT_TRUE(Shown(At("/UI/Menu/Tabs/Upgrades")));
    EXPECT_FALSE(tutorial.IsHidden(*At("/UI/Menu/Tabs/Upgrades")));
    EXPECT_EQ(tutorial.BotherShow("Upgrades"), nullptr) << "shown once, it is forgotten";

    EXPECT_EQ(tutorial.BotherShow("  "), nullptr);
    ExpectDistractions(true);
    EXPECT_TRUE(tutorial.botherObjects.empty());
}

TEST_F(TutorialFramework, InitialisingAgainAddsNoListenersAndTheRemovedTutorialKeepsNone) {
    Start();
    driver->Step(5);
    Data::Progress& progress = Progress();
    const size_t money = progress.OnMoneyChanged.Count();
    const size_t owned = progress.OnOwnedBuildingsChanged.Count();
    // Every return from the globe initialises the tutorial again.
    for (int i = 0; i < 3; ++i) TheTutorial()->Init();
    EXPECT_EQ(progress.OnMoneyChanged.Count(), money);
    EXPECT_EQ(progress.OnOwnedBuildingsChanged.Count(), owned);

    engine->Destroy(&TheTutorial()->Owner());
    driver->Step(2);
    ASSERT_FALSE(Tutorial::IsInstanced());
    EXPECT_EQ(progress.OnMoneyChanged.Count(), money - 1);
    EXPECT_EQ(progress.OnOwnedBuildingsChanged.Count(), owned - 1);
}

TEST_F(TutorialFramework, ABuildScenarioLeavesTheButtonsAsItFoundThem) {
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 60));
    std::vector<size_t> before;
    for (auto* button : BuyButtons()) before.push_back(button->OnHold.Count());
    CloseGoalPage();
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 10));
    testing_support::PutAwayStartWindows(*engine, *driver);
    // A few steps' worth: the hold goes on once the money is spent, and the element is not finished
    // under the finger (which would end the hold).
    SetSoft(holdMoney);
    Press(Middle(stoneBuy));
    ASSERT_TRUE(RunUntilFinished("HowToBuild", 6 * 60)) << "a steady hold fills the bubble in about 4.7 s";
    Release();
    driver->Step(2);
    const auto buttons = BuyButtons();
    ASSERT_EQ(buttons.size(), before.size());
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->OnHold.Count(), before[i]) << i;
}

TEST_F(TutorialFramework, ARestartInTheMiddleOfBuildingStartsItAgainWithAnEmptyBubble) {
    Start();
    CloseGoalPage();
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 10));
    testing_support::PutAwayStartWindows(*engine, *driver);
    // A few steps' worth: the hold goes on once the money is spent, and the element is not finished
    // under the finger (which would end the hold).
    SetSoft(holdMoney);
    Press(Middle(stoneBuy));
    driver->RunSeconds(2.5);
    Release();
    ASSERT_GT(Bubble()->Progress(), 0.2f);
    Quit();

    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 30));
    EXPECT_FALSE(IsStoredFinished("HowToBuild"));
    EXPECT_TRUE(TheTutorial()->howToBuild.IsStarted());
    EXPECT_FLOAT_EQ(Bubble()->Progress(), 0);
    EXPECT_EQ(Page("GameGoal"), nullptr);
    // The new screen's buttons are hidden again by the restarted scenario.
    ExpectDistractions(false);
}

TEST_F(TutorialFramework, OnlyTheReleaseOfAPressedButtonPausesTheBuildBubble) {
    Start();
    CloseGoalPage();
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 10));
    testing_support::PutAwayStartWindows(*engine, *driver);
    // A few steps' worth: the hold goes on once the money is spent, and the element is not finished
    // under the finger (which would end the hold).
    SetSoft(holdMoney);
    const auto buttons = BuyButtons();
    ASSERT_GE(buttons.size(), 2u);
    auto* held = At<Common::UI::HoldableButton>(stoneBuy);
    Common::UI::HoldableButton* other = buttons[0] == held ? buttons[1] : buttons[0];
    Press(Middle(stoneBuy));
    driver->RunSeconds(1.5);
    const float before = Bubble()->Progress();
    // Another row's button turns disabled and back (money spent and earned): it reports "not held".
    other->SetInteractable(false);
    other->SetInteractable(true);
    driver->RunSeconds(1);
    EXPECT_NEAR(Bubble()->Progress() - before, Tutorial::HowToBuild::fillSpeed * 1.0f, 0.01f) << "the hold goes on filling the bubble";
    Release();
    const float released = Bubble()->Progress();
    driver->RunSeconds(1);
    EXPECT_FLOAT_EQ(Bubble()->Progress(), released) << "a release pauses it";
}

}  // namespace
}  // namespace TutorialTesting
