/*
 * Checks three small pieces of interface logic that need no running engine: the draw order handed
 * to modal windows, the fade, scale and stacking of messages, and the frame rate statistics. The
 * order is static state shared by all windows, taken on opening and given back on closing. The
 * message functions are plain calculations from their arguments, and each histogram holds its own
 * counts.
 */
#include <gtest/gtest.h>

#include "ui/modals/message_motion.h"
#include "ui/modals/modal_order.h"
#include "ui/widgets/frame_rate_histogram.h"

using Common::FrameRateHistogram;
using UI::Modals::MessageMotion;
using UI::Modals::ModalOrder;

namespace {

// The order and the open count are static, so they are reset on both sides of each test; otherwise
// a window left open by one test would shift the numbers in the next.
class ModalOrderTest : public ::testing::Test {
protected:
    void SetUp() override { ModalOrder::ResetForTests(); }
    void TearDown() override { ModalOrder::ResetForTests(); }
};

TEST_F(ModalOrderTest, EachNewWindowDrawsAboveTheLast) {
    int a = ModalOrder::Acquire(), b = ModalOrder::Acquire(), c = ModalOrder::Acquire();
    EXPECT_EQ(a, 1001);
    EXPECT_EQ(b, 1002);
    EXPECT_EQ(c, 1003);
    ModalOrder::Release(c);
    ModalOrder::Release(b);
    ModalOrder::Release(a);
    EXPECT_EQ(ModalOrder::CurrentOrder(), 1000);
}

TEST_F(ModalOrderTest, ClosingALowerWindowFirstKeepsTheUpperOrder) {
    int a = ModalOrder::Acquire(), b = ModalOrder::Acquire();
    // Releasing 1001 while 1002 is still open must not lower the order, or the next window would
    // get 1002 as well and tie with b.
    ModalOrder::Release(a);
    EXPECT_EQ(ModalOrder::CurrentOrder(), b);
    EXPECT_EQ(ModalOrder::Acquire(), b + 1);  // a window opened now is still above b
}

TEST_F(ModalOrderTest, TheOpenCountKnowsNoWindowIsLeftWhereTheOrderCannot) {
    int a = ModalOrder::Acquire(), b = ModalOrder::Acquire();
    EXPECT_EQ(ModalOrder::OpenCount(), 2);
    ModalOrder::Release(a);
    ModalOrder::Release(b);
    EXPECT_GT(ModalOrder::CurrentOrder(), ModalOrder::baseOrder);  // the lower one closed first
    EXPECT_EQ(ModalOrder::OpenCount(), 0);
    // Order 0 was never handed out, so releasing it must not take the count below zero.
    ModalOrder::Release(0);  // a window that never opened
    EXPECT_EQ(ModalOrder::OpenCount(), 0);
}

TEST(MessageMotion, FadesInByAQuarterAndOutByTheEnd) {
    EXPECT_NEAR(MessageMotion::Alpha(0, 5), 0, 1e-6);
    // 1.25 is a quarter of the duration of 5, where the fade-in is complete.
    EXPECT_NEAR(MessageMotion::Alpha(1.25f, 5), 1, 1e-6);
    EXPECT_LT(MessageMotion::Alpha(0.3f, 5), 0.9f);
    EXPECT_NEAR(MessageMotion::Alpha(5, 5), 0, 1e-6);
    EXPECT_NEAR(MessageMotion::Scale(0.381966f * 5, 5), 1, 1e-6);
    EXPECT_LT(MessageMotion::Scale(0, 5), 1);
    EXPECT_LT(MessageMotion::Scale(5, 5), MessageMotion::Scale(0, 5));
}

TEST(MessageMotion, StacksBelowTheLastAndWrapsToTheTop) {
    glm::vec2 below = MessageMotion::StackedPosition({0, 400}, 100, 80, 960, 0.5f);
    // The new message moves down by both sizes: 400 - (100 + 80) = 220.
    EXPECT_FLOAT_EQ(below.y, 220);
    // 480 + (−400 − 180) is below the parent's bottom: one parent height higher.
    glm::vec2 wrapped = MessageMotion::StackedPosition({0, -400}, 100, 80, 960, 0.5f);
    EXPECT_FLOAT_EQ(wrapped.y, -580 + 960);
    glm::vec2 onTheEdge = MessageMotion::StackedPosition({0, -300}, 100, 80, 960, 0.5f);
    // -300 - 180 = -480 is exactly the bottom edge of a parent 960 high; only a position below it
    // wraps.
    EXPECT_FLOAT_EQ(onTheEdge.y, -480);
    glm::vec2 noParent = MessageMotion::StackedPosition({0, -300}, 100, 80, 0, 0.5f);
    // With a parent height of 0 there is nothing to wrap by, so the position stays as calculated.
    EXPECT_FLOAT_EQ(noParent.y, -480);
}

TEST(FrameRateHistogram, FramesOfZeroTimeAreNotCounted) {
    FrameRateHistogram histogram;
    histogram.AddFrame(0);
    histogram.AddFrame(-0.01f);
    histogram.AddFrame(1 / 30.0f);
    EXPECT_EQ(histogram.Volume(), 1);
    EXPECT_EQ(histogram.FpsHistogram()[30], 1);
    EXPECT_EQ(histogram.FpsHistogram()[0], 0);
}

TEST(FrameRateHistogram, MinAndMaxIgnoreTheRarestSpikes) {
    FrameRateHistogram histogram;
    int value = -1;
    for (int i = 0; i < 60; ++i) histogram.AddFrame(1 / 50.0f);
    EXPECT_FALSE(histogram.GetMin(value));  // 60 frames are not yet representative
    // The value is written even when the answer is false; the result tells whether there are
    // enough frames to rely on it.
    EXPECT_EQ(value, 50);
    for (int i = 0; i < 140; ++i) histogram.AddFrame(1 / 50.0f);
    histogram.AddFrame(1.0f);          // one stall: 1 frame per second
    histogram.AddFrame(1 / 200.0f);    // one very fast frame counts as 60
    for (int i = 0; i < 50; ++i) histogram.AddFrame(1 / 40.0f);
    // 252 frames: the three most extreme at each end are skipped.
    ASSERT_TRUE(histogram.GetMin(value));
    // From the bottom, the stall at 1 and two frames at 40 are skipped, which leaves 40. From the
    // top, the 60 and two frames at 50 are skipped, which leaves 50.
    EXPECT_EQ(value, 40);
    ASSERT_TRUE(histogram.GetMax(value));
    EXPECT_EQ(value, 50);
    int mode = -1;
    ASSERT_TRUE(histogram.GetMode(mode));
    EXPECT_EQ(mode, 50);
}

TEST(FrameRateHistogram, EmptyHistogramAnswersFalse) {
    FrameRateHistogram histogram;
    int value = 7;
    EXPECT_FALSE(histogram.GetMin(value));
    EXPECT_FALSE(histogram.GetMax(value));
    int mode = 7;
    EXPECT_FALSE(histogram.GetMode(mode));
    // The mode is overwritten with 0 even though the call answers false, so the 7 does not
    // survive.
    EXPECT_EQ(mode, 0);
}

}  // namespace
