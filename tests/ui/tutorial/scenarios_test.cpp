// The scenarios as a player meets them, each from the point where the ones before it are finished:
// earning only once the start money is spent, building more, the game loop's page, the upgrades (with the
// hand pointing at each thing in turn, on an upright and on a sideways screen) and the boosts that come
// back as the landmark grows.

#include <array>
#include <string>
#include <vector>

#include "data/elements.h"
#include "engine/ui/toggle.h"
#include "services/analytics/tutorial_progress.h"
#include "engine/ui/toggle_group.h"
#include "economy/ads_wrapper.h"
#include "tests/common/start_windows.h"
#include "tests/ui/tutorial/tutorial_fixture.h"
#include "ui/boosts/boost_button.h"
#include "ui/gameplay_view.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace TutorialTesting {
namespace {

using engine::ui::Rect;
using engine::ui::RectTransform;

constexpr const char* upgradesTab = "/UI/Menu/Tabs/Upgrades";
constexpr const char* elementsTab = "/UI/Menu/Tabs/Elements";
constexpr const char* incrementBuy = "/UI/Menu/Bodies/Upgrades/Viewport/Content/MoneySoftIncrement/Actions/BuySoft";
constexpr const char* stoneBuy = "/UI/Menu/Bodies/Upgrades/Viewport/Content/Stone/Actions/BuySoft";
// In the order they come back: the group first, then its three buttons. Tests go by the index, so
// the share at i belongs to the button at i + 1.
constexpr std::array<const char*, 4> boosts = {"/UI/Boosts", "/UI/Boosts/IncomeRate", "/UI/Boosts/TimeMachine",
                                               "/UI/Boosts/Roulette"};

// StartAt() opens the engine, stores progress and plays; the other helpers need the gameplay it
// brings up. Hands are looked for over the whole scene, so a second one anywhere makes
// OnlyPointerAt() give null.
class TutorialScenarios : public TutorialTest {
protected:
    // Every scenario before `scenario` in the list is stored as finished; the game is then played.
    void StartAt(std::string_view scenario, glm::vec2 screen = {540, 960}) {
        // Open() comes first because the settings belong to the engine it makes, and Play() last
        // so that the game finds the earlier scenarios finished when it loads. A name that is not
        // in the list would store every scenario as finished.
        Open(screen);
        for (std::string_view name : Tutorial::scenarioNames) {
            if (name == scenario) break;
            StoreFinished({name});
        }
        Play();
    }
    std::vector<PointerHint*> Pointers() const { return engine->FindComponents<PointerHint>(); }
    // The one hand on the screen when it points at that object; null otherwise.
    PointerHint* OnlyPointerAt(const engine::SceneObject* target) const {
        const auto pointers = Pointers();
        return pointers.size() == 1 && pointers[0]->target == target ? pointers[0] : nullptr;
    }
    bool RunUntilPointerAt(std::string_view path, int frames = 120) {
        return driver->RunUntil([&] { return OnlyPointerAt(At(path)) != nullptr; }, frames);
    }
    // The fingertip touches the target, and the hand neither covers the target's middle nor leaves the
    // screen.
    void ExpectPointsAt(const PointerHint& hint, const engine::SceneObject& target) {
        const Rect aimed = target.GetComponent<RectTransform>()->ScreenRect();
        const glm::vec2 tip(hint.tip->Owner().WorldPosition());
        // The target's rectangle grown by 14 on each side: a button of 120 by 60 counts as touched
        // within 148 by 88. The corner moves by 14 and the size takes twice that.
        const Rect touching{aimed.min - glm::vec2(14), aimed.size + glm::vec2(28)};
        EXPECT_TRUE(touching.Contains(tip)) << target.Path() << ": the fingertip is at " << tip.x << ", " << tip.y;
        const engine::SceneObject* hand = hint.Owner().Find("Tip/Arm/Hand");
        ASSERT_TRUE(hand);
        const Rect drawn = hand->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(drawn.Contains(aimed.Center())) << target.Path() << ": the hand covers it";
        const Rect onScreen = drawn.Intersect({{0, 0}, engine->Ui().ScreenSize()});
        // Compares areas: of a hand drawn 100 by 100, more than 8500 square units must lie on the
        // screen.
        EXPECT_GT(onScreen.Width() * onScreen.Height(), 0.85f * drawn.Width() * drawn.Height()) << target.Path();
    }
    engine::ui::Toggle* Tab(const char* path) const { return At<engine::ui::Toggle>(path); }
    // Builds whole steps in the building's order of elements.
    void Build(int steps) {
        // AddSteps() returns how many steps it took, and what is left goes to the next element: if
        // the first takes 3 of 5, the second is asked for 2. Zero or fewer steps build nothing.
        for (const Data::Element* element : Building().Elements()) {
            if (steps <= 0) break;
            steps -= Building().AddSteps(element, steps, false, true);
        }
    }
    int StepsForShare(float share) const {
        // The fraction is cut off and one step added, so the result lies past the share: 0.15 of
        // 1000 steps gives 151.
        return static_cast<int>(share * static_cast<float>(Building().StepsCount())) + 1;
    }
};

TEST_F(TutorialScenarios, EarningWaitsWhileTheMoneyIsAtTheThresholdOrAbove) {
    StartAt("HowToEarn");
    testing_support::PutAwayStartWindows(*engine, *driver);
    const int threshold = TheTutorial()->howToEarn.moneySoftThreshold;
    // Money exactly at the threshold must still hold the scenario back; it may start only from one
    // below.
    SetSoft(threshold);
    driver->RunSeconds(3);
    EXPECT_FALSE(TheTutorial()->howToEarn.IsStarted());
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(Page("GameLoop"), nullptr) << "the game loop waits for the earning too";

    auto* view = At<UI::GameplayView>("/UI/GameplayView");
    ASSERT_TRUE(view && view->area);
    // Taken before the scenario begins, so the comparison at the end would show a tap listener
    // left behind.
    const size_t listeners = view->OnTap().Count();
    SetSoft(threshold - 1);
    ASSERT_TRUE(driver->RunUntil([&] { return OnlyPointerAt(&view->area->Owner()) != nullptr; }, 120));
    ExpectPointsAt(*Pointers()[0], view->area->Owner());
    // Taps on the building, as a player taps it.
    const Rect area = view->area->ScreenRect();
    // One tap fewer than needed, each with its own press and release frames, must leave the
    // scenario open; the next one ends it.
    for (int i = 0; i < Tutorial::HowToEarn::tapsToFinish - 1; ++i) {
        Tap(area.Center());
        driver->Step(3);
    }
    EXPECT_FALSE(IsStoredFinished("HowToEarn"));
    Tap(area.Center());
    ASSERT_TRUE(RunUntilFinished("HowToEarn", 10));
    driver->Step(2);
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(view->OnTap().Count(), listeners) << "the tap counter has gone with its scenario";
}

TEST_F(TutorialScenarios, BuildingMoreOnALandmarkWithEnoughStepsEndsAtOnceAndGivesThePanelBack) {
    StartAt("HowToBuildMore");
    // Play() stops as soon as the landmark is up, and the steps are added before another frame
    // runs, so the count is already met when the scenario next looks.
    Build(TheTutorial()->howToBuildMore.stepsCount);
    ASSERT_TRUE(RunUntilFinished("HowToBuildMore", 5)) << "it ends on its first frame";
    driver->Step(1);
    EXPECT_EQ(Bubble(), nullptr);
    auto* body = At<UI::Menu::MenuBodyElements>("/UI/Menu/Bodies/Elements");
    // While the scenario runs the list uses FirstUncomplete, as the next test shows; ending on the
    // first frame must still leave the usual choice in place.
    EXPECT_EQ(body->BestRowBehaviour(), UI::Menu::MenuBodyElements::BestRow::FirstCheapestOrUnrewarded);
    EXPECT_EQ(At<UI::Menu::Menu>("/UI/Menu")->ResizeController()->ActivePresetIndex(), 1);
}

TEST_F(TutorialScenarios, BuildingMoreCountsTheLandmarksSteps) {
    StartAt("HowToBuildMore");
    ASSERT_TRUE(driver->RunUntil([&] { return Bubble() != nullptr; }, 10));
    const int count = TheTutorial()->howToBuildMore.stepsCount;
    EXPECT_EQ(Bubble()->message->GetText(), "Build " + std::to_string(count) + " pieces");
    // Half is rounded down, which the tolerance of one step allows: with a count of 15, 7 steps
    // show 0.467. The last Build() adds the other 8, so the total comes to exactly 15.
    Build(count / 2);
    driver->Step(2);
    EXPECT_NEAR(Bubble()->Progress(), 0.5f, 1.0f / static_cast<float>(count));
    EXPECT_EQ(At<UI::Menu::MenuBodyElements>("/UI/Menu/Bodies/Elements")->BestRowBehaviour(),
              UI::Menu::MenuBodyElements::BestRow::FirstUncomplete);
    Build(count - count / 2);
    EXPECT_TRUE(RunUntilFinished("HowToBuildMore", 5));
}

TEST_F(TutorialScenarios, TheGameLoopPageWaitsUntilTheHeldButtonIsLetGo) {
    Open();
    StoreFinished({"GameGoal", "HowToBuild", "HowToEarn"});
    Play();
    // Stone is finished: the minimised panel shows the next element, whose steps finish the count.
    Build(TheTutorial()->howToBuildMore.stepsCount - 5);
    testing_support::PutAwayStartWindows(*engine, *driver);
    SetSoft(1e9);
    driver->Step(5);
    // The held button builds the last of the steps asked for: the page would cut the hold short.
    Press(Middle("/UI/Menu/Bodies/Elements/Viewport/Content/Steel/Actions/BuySoft"));
    ASSERT_TRUE(RunUntilFinished("HowToBuildMore", 20 * 60));
    // A whole second with the finger down gives the page time to open too early, which it must
    // not.
    driver->RunSeconds(1);
    EXPECT_EQ(Page("GameLoop"), nullptr);
    Release();
    ASSERT_TRUE(driver->RunUntil([&] { return Page("GameLoop") != nullptr; }, 10));
    Page("GameLoop")->closeButton->OnClick.Raise();
    EXPECT_TRUE(RunUntilFinished("GameLoop", 5));
}

class UpgradeHand : public TutorialScenarios, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(UpgradeHand, LeadsFromTheTabToBothUpgradesAndBackToBuilding) {
    StartAt("HowToUpgrade", GetParam());
    testing_support::PutAwayStartWindows(*engine, *driver);
    Build(3);  // a Stone level needs a built Stone step
    SetSoft(1e6);
    ASSERT_TRUE(RunUntilPointerAt(upgradesTab)) << "the upgrade tab is back, with the hand on it";
    EXPECT_TRUE(Shown(At(upgradesTab)));
    EXPECT_FALSE(Shown(At("/UI/Boosts")));
    EXPECT_FALSE(Shown(At("/UI/Menu/Tabs/Shop")));
    ExpectPointsAt(*Pointers()[0], *At(upgradesTab));

    Tap(Middle(upgradesTab));
    ASSERT_TRUE(RunUntilPointerAt(incrementBuy));
    driver->RunSeconds(0.5);  // the panel settles at the body's preset
    ExpectPointsAt(*Pointers()[0], *At(incrementBuy));
    // Leaving the tab starts over at the tab.
    Tap(Middle(elementsTab));
    ASSERT_TRUE(RunUntilPointerAt(upgradesTab));
    Tap(Middle(upgradesTab));
    ASSERT_TRUE(RunUntilPointerAt(incrementBuy));
    driver->RunSeconds(0.5);
    Tap(Middle(incrementBuy));
    EXPECT_EQ(Progress().MoneySoftIncrementLevel(), 1);
    ASSERT_TRUE(RunUntilPointerAt(stoneBuy));
    ExpectPointsAt(*Pointers()[0], *At(stoneBuy));
    Tap(Middle(stoneBuy));
    EXPECT_EQ(Progress().GetElementLevel("EiffelTower", (*Data::Elements::Instance())["Stone"]), 1);
    // Both bought: only the way back to building is left.
    ASSERT_TRUE(RunUntilPointerAt(elementsTab));
    ExpectPointsAt(*Pointers()[0], *At(elementsTab));
    EXPECT_FALSE(Common::AdsWrapper::Instance()->isInterstitialAllowed);
    Tap(Middle(elementsTab));
    // The tab switch's own interstitial, asked for a moment later, still finds them off.
    driver->RunSeconds(0.5);
    EXPECT_FALSE(Common::AdsWrapper::Instance()->isInterstitialAllowed);
    ASSERT_TRUE(RunUntilFinished("HowToUpgrade", 90));
    driver->Step(2);
    EXPECT_TRUE(Pointers().empty());
    // The boosters' scenario may follow at once and keep boosts hidden on its own account, so
    // hidden objects are accepted once it has started. The shop tab gets no such allowance and is
    // checked again below.
    for (const char* path : {"/UI/Boosts", "/UI/Menu/ObscureToggle", "/UI/Menu/ResizerHandle", upgradesTab, "/UI/Menu/Tabs/Shop"})
        EXPECT_TRUE(Shown(At(path)) || TheTutorial()->howToUseBoosters.IsStarted()) << path;
    EXPECT_TRUE(Shown(At("/UI/Menu/Tabs/Shop")));
    EXPECT_TRUE(Common::AdsWrapper::Instance()->isInterstitialAllowed);
}

// Test names must be unique within the suite and follow the order of the values; a third screen
// would need its own name here, since any index but 0 becomes Sideways.
INSTANTIATE_TEST_SUITE_P(Screens, UpgradeHand, ::testing::Values(glm::vec2(540, 960), glm::vec2(1280, 720)),
                         [](const auto& info) { return info.index == 0 ? std::string("Upright") : std::string("Sideways"); });

TEST_F(TutorialScenarios, TheBoostsComeBackOneByOneAsTheLandmarkGrows) {
    StartAt("HowToUseBoosters");
    testing_support::PutAwayStartWindows(*engine, *driver);
    auto shown = [&] {
        std::vector<bool> s;
        for (const char* path : boosts) s.push_back(Shown(At(path)));
        return s;
    };
    ASSERT_TRUE(driver->RunUntil([&]() -> bool { return shown()[0]; }, 30)) << "the group comes back first";
    // Nothing has been built, so five more frames must not bring back a single boost button.
    driver->Step(5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    const float shares[] = {0.075f, 0.15f, 0.3f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(boosts[i + 1]);
        // StepsForShare() is a total, so what is already built is taken off. With 1000 steps,
        // 0.075 asks for 76; for 0.15 the total is 151, so 75 more are added.
        Build(StepsForShare(shares[i]) - Building().Step());
        driver->Step(2);
        std::vector<bool> expected(4, false);
        // Boosts that came back earlier must stay: in the first round entries 0 and 1 are true, in
        // the last all four.
        for (size_t k = 0; k <= i + 1; ++k) expected[k] = true;
        EXPECT_EQ(shown(), expected);
        auto* button = At<UI::Boosts::BoostButton>(boosts[i + 1]);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->IsVisible());
    }
    EXPECT_TRUE(RunUntilFinished("HowToUseBoosters", 5));
    EXPECT_TRUE(Utils::TutorialProgress::IsFinalized()) << "analytics hears that the tutorial is done";
}

TEST_F(TutorialScenarios, OnALandmarkBuiltPastAThirdTheBoostsComeBackOnFourFramesInARow) {
    StartAt("HowToUseBoosters");
    // All three shares are passed before the scenario is given another frame, so only its own
    // pacing spreads the boosts out.
    Build(StepsForShare(0.3f));
    std::array<int, 4> cameAt{-1, -1, -1, -1};
    for (int frame = 0; frame < 20; ++frame) {
        driver->Step(1);
        for (size_t i = 0; i < boosts.size(); ++i)
            if (cameAt[i] < 0 && At(boosts[i])->ActiveInHierarchy() && Shown(At(boosts[i]))) cameAt[i] = frame;
    }
    // Needed before the loop: with the group never seen, -1 + 1 would expect frame 0 for the first
    // button.
    ASSERT_GE(cameAt[0], 0);
    // If the group comes at frame 3, the buttons are due at 4, 5 and 6: one a frame, with no two
    // together.
    for (size_t i = 1; i < boosts.size(); ++i) EXPECT_EQ(cameAt[i], cameAt[0] + static_cast<int>(i)) << boosts[i];
    EXPECT_TRUE(IsStoredFinished("HowToUseBoosters"));
}

}  // namespace
}  // namespace TutorialTesting
