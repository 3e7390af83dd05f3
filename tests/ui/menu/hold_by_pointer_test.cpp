// The buy buttons pressed the way a player presses them: pointer events at the button's place on screen,
// through the input service and the UI event system, with the mouse and with a finger, many times over,
// with other input between.

#include "tests/ui/menu/menu_fixture.h"

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/input/gesture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace MenuTesting {
namespace {

using engine::input::Gesture;
using engine::input::InputEvent;

constexpr int Mouse = 0;
constexpr int Finger = 1;

class HoldByPointerTest : public MenuTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetPreset(2);  // every row in view
        SetSoft(1e15);
    }
    engine::input::Input& Input() { return engine->GetInput(); }
    glm::vec2 CentreOf(engine::SceneObject& object) {
        engine->Ui().UpdateLayout();
        return object.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
    glm::vec2 BuyButton(MenuBodyRowElement& row) { return CentreOf(row.buySoft->Owner()); }
    // A spot on the building's view, well above the panel.
    glm::vec2 OnTheView() const { return engine->Ui().ScreenSize() * glm::vec2(0.5f, 0.8f); }
    // Press, stay and lift, as the script runner and a player's finger do; then a pause.
    void HoldAt(glm::vec2 p, double seconds, int pointer) {
        Input().Play(Gesture::Hold(engine::Time::UnscaledTime(), p, seconds, pointer));
        driver.RunSeconds(seconds + 0.3);
    }
};

TEST_P(HoldByPointerTest, TwentySeparateHoldsOfASecondEachBuySteps) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    for (int hold = 0; hold < 20; ++hold) {
        const int before = SavedStep(*row);
        HoldAt(BuyButton(*row), 1.0, GetParam());
        // One at once, then 3 a second climbing: about six in a second.
        EXPECT_GE(SavedStep(*row) - before, 5) << "hold " << hold + 1;
        EXPECT_FALSE(row->IsRepeating()) << "hold " << hold + 1 << " ended with the release";
    }
    EXPECT_FALSE(FindMenu()->IsUIBusy());
}

TEST_P(HoldByPointerTest, EveryTapBuysOneStep) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    for (int tap = 0; tap < 25; ++tap) {
        const int before = SavedStep(*row);
        if (tap % 2 == 0) {
            Input().Tap(BuyButton(*row), GetParam());  // down and up in one frame
        } else {
            Input().Press(GetParam(), BuyButton(*row));
            driver.Step();
            Input().Release(GetParam(), BuyButton(*row));
        }
        driver.RunSeconds(0.15);
        EXPECT_EQ(SavedStep(*row) - before, 1) << "tap " << tap + 1;
    }
}

TEST_P(HoldByPointerTest, HoldsBuyWithOtherInputBetween) {
    MenuBodyRowElement* steel = Row("Steel");
    MenuBodyRowElement* stone = Row("Stone");
    ASSERT_NE(steel, nullptr);
    ASSERT_NE(stone, nullptr);
    const glm::vec2 view = OnTheView();
    // What a player does between two holds of the same button.
    const std::vector<std::function<void()>> between = {
        [&] { Input().Tap(view, GetParam()); },
        [&] { Input().Play(Gesture::Drag(engine::Time::UnscaledTime(), view, view + glm::vec2(120, -40), 0.3, GetParam())); },
        [&] { Input().Inject(InputEvent::Move(Mouse, view)); },
        [&] { Input().Scroll({0, 1}, view); },
        [&] { HoldAt(BuyButton(*stone), 0.5, GetParam()); },
        [&] { Input().PressKey("Space"); },
    };
    for (size_t i = 0; i < between.size(); ++i) {
        between[i]();
        driver.RunSeconds(0.5);
        const int before = SavedStep(*steel);
        HoldAt(BuyButton(*steel), 0.5, GetParam());
        EXPECT_GE(SavedStep(*steel) - before, 2) << "after other input " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, HoldByPointerTest, testing::Values(Mouse, Finger),
                         [](const testing::TestParamInfo<int>& info) { return info.param == Mouse ? "Mouse" : "Finger"; });

class BuyButtonPointerTest : public HoldByPointerTest {};

TEST_F(BuyButtonPointerTest, TheRightAndMiddleMouseButtonsBuyNothing) {
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    const int before = SavedStep(*row);
    for (int button : {2, 3}) {
        Input().Inject(InputEvent::Down(Mouse, BuyButton(*row), button));
        driver.RunSeconds(0.5);
        Input().Inject(InputEvent::Up(Mouse, BuyButton(*row), button));
        driver.RunSeconds(0.2);
    }
    EXPECT_EQ(SavedStep(*row), before);
    HoldAt(BuyButton(*row), 0.2, Mouse);
    EXPECT_GT(SavedStep(*row), before) << "the left button still buys";
}

TEST_F(BuyButtonPointerTest, ADragFromTheViewAcrossTheButtonBuysNothing) {
    // Turning the camera with a long swipe that ends over the panel is no purchase.
    MenuBodyRowElement* row = Row("Steel");
    ASSERT_NE(row, nullptr);
    const int before = SavedStep(*row);
    for (int pointer : {Mouse, Finger}) {
        const glm::vec2 from = OnTheView(), to = BuyButton(*row);
        Input().Press(pointer, from);
        for (int step = 1; step <= 10; ++step) {
            driver.Step();
            Input().Move(pointer, from + (to - from) * (static_cast<float>(step) / 10));
        }
        driver.RunSeconds(0.6);  // stays on the button, still down
        Input().Release(pointer, to);
        driver.RunSeconds(0.2);
    }
    EXPECT_EQ(SavedStep(*row), before);
    EXPECT_FALSE(FindMenu()->IsUIBusy());
}

}  // namespace
}  // namespace MenuTesting
