// The tap reward on the gameplay screen, by pointer events as a player gives them: a quick tap on the
// building pays; a drag across the view and a finger held still without moving pay nothing.

#include "tests/ui/menu/menu_fixture.h"

#include <functional>

#include "engine/engine.h"
#include "engine/input/gesture.h"
#include "engine/ui/ui_system.h"

namespace MenuTesting {
namespace {

using engine::input::Gesture;

class TapRewardTest : public MenuTest, public testing::WithParamInterface<int> {
protected:
    engine::input::Input& Input() { return engine->GetInput(); }
    glm::vec2 OnTheView() const { return engine->Ui().ScreenSize() * glm::vec2(0.5f, 0.7f); }
    // Soft money paid by what `touch` does, with no income running (nothing is built yet).
    double PaidBy(const std::function<void()>& touch) {
        driver.RunSeconds(1.5);  // after the combo window of earlier taps
        const double before = Soft();
        touch();
        driver.RunSeconds(0.6);
        return Soft() - before;
    }
};

TEST_P(TapRewardTest, OnlyAQuickTapOnTheBuildingPays) {
    const int pointer = GetParam();
    const glm::vec2 p = OnTheView();
    ASSERT_EQ(Building().Step(), 0) << "no income runs while this test counts money";
    EXPECT_GT(PaidBy([&] { Input().Tap(p, pointer); }), 0) << "a tap";
    EXPECT_GT(PaidBy([&] { Input().Play(Gesture::Hold(engine::Time::UnscaledTime(), p, 0.1, pointer)); }), 0)
        << "a touch of a tenth of a second";
    EXPECT_EQ(PaidBy([&] { Input().Play(Gesture::Drag(engine::Time::UnscaledTime(), p, p + glm::vec2(150, 0), 0.15, pointer)); }), 0)
        << "a quick swipe turns the camera";
    EXPECT_EQ(PaidBy([&] { Input().Play(Gesture::Hold(engine::Time::UnscaledTime(), p, 0.5, pointer)); }), 0)
        << "a finger held still";
    EXPECT_GT(PaidBy([&] { Input().Tap(p, pointer); }), 0) << "taps pay again after them";
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, TapRewardTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 0 ? "Mouse" : "Finger"; });

}  // namespace
}  // namespace MenuTesting
