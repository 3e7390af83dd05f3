/*
 * Plays the ShowFromMask transition, which grows and shrinks a mask over a full-screen image, and
 * checks its size, its callbacks and what it hands to the renderer. The fixture swaps in a
 * straight curve and round numbers and stops the time scale, so the size at a given moment can be
 * worked out by hand. Show runs towards showSize and Hide back towards hideSize, each from the
 * size of the moment, and the callback follows at the end. The last test follows the mask on into
 * the UI draw list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time.h"
#include "engine/ui/ui_system.h"
#include "tests/common/ui_fixture.h"
#include "ui/animator/cut_masks.h"
#include "ui/animator/show_from_mask.h"

namespace {

using Default::ShowFromMask;

// The transition made from scratch, with a straight curve so sizes can be checked exactly.
class ShowFromMaskTest : public testing_support::UiTest {
protected:
    ShowFromMaskTest() {
        mask = ShowFromMask::Instance();
        // With this line, sizes from 0 to 2 and 0.5 s, the mask changes by 4 per second: after
        // 0.25 s it stands at 1.
        mask->showCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        mask->showTime = 0.5f;
        mask->hideSize = 0;
        mask->showSize = 2;
        engine::Time::SetTimeScale(0);  // the game paused: the transition still plays
    }
    bool ImageShown() const { return mask->cutImage->Owner().ActiveInHierarchy(); }
    ShowFromMask* mask = nullptr;
};

TEST_F(ShowFromMaskTest, ShowOpensThroughARandomMaskInItsTimeAndHideClosesAndSwitchesOff) {
    ASSERT_NE(mask->cutImage.Get(), nullptr);
    EXPECT_FALSE(ImageShown());
    int shown = 0, hidden = 0;
    mask->Show([&] { ++shown; });
    EXPECT_TRUE(ImageShown());
    const auto& masks = Default::CutMasks::All();
    // The mask is picked at random, so the test can ask only that it is one of the known masks.
    EXPECT_NE(std::find(masks.begin(), masks.end(), mask->cutImage->MaskTexture()), masks.end());
    driver.RunSeconds(0.25);
    EXPECT_NEAR(mask->MaskSize(), 1, 0.05) << "half the time, half the size";
    EXPECT_EQ(shown, 0);
    driver.RunSeconds(0.3);
    EXPECT_EQ(shown, 1);
    // 0.55 s have passed for a transition of 0.5 s, so the last frame runs over the end and the
    // size has to be clamped to 2.
    EXPECT_FLOAT_EQ(mask->MaskSize(), 2) << "lands on the end, not past it";
    EXPECT_FALSE(mask->IsAnimating());

    mask->Hide([&] { ++hidden; });
    driver.RunSeconds(0.55);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(mask->MaskSize(), 0);
    EXPECT_FALSE(ImageShown());
    // The hide must not call the finished show's callback a second time.
    EXPECT_EQ(shown, 1);
}

TEST_F(ShowFromMaskTest, AHideHalfwayThroughAShowTurnsBackFromWhereItIs) {
    int shown = 0, hidden = 0;
    mask->Show([&] { ++shown; });
    driver.RunSeconds(0.25);
    const float halfway = mask->MaskSize();
    mask->Hide([&] { ++hidden; });
    driver.Step();
    // The size is near 1 when Hide comes. A hide that began from showSize would jump up to almost
    // 2 on this frame and fail the check.
    EXPECT_LT(mask->MaskSize(), halfway) << "no jump: it shrinks from there";
    driver.RunSeconds(0.3);  // half the way back takes half the time
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0) << "the interrupted show never ends";
}

TEST_F(ShowFromMaskTest, EqualSizesEndAtOnceInsteadOfDividingByZero) {
    // With both sizes equal the range is 0, and progress taken as a share of it would be 0 / 0.
    // The transition has to end within two frames and leave the size at 1, not at NaN.
    mask->showSize = mask->hideSize = 1;
    int shown = 0;
    mask->Show([&] { ++shown; });
    driver.Step(2);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(mask->MaskSize(), 1);
}

TEST_F(ShowFromMaskTest, TheCutImageDrawsThroughItsMaskInACommandOfItsOwn) {
    // A plain image beneath gives the draw list a neighbour with the white mask. The cut image has
    // a mask texture and size of its own, so it cannot share that command and the list must hold
    // two.
    MakeImage("Below", canvas, {0, 0}, {400, 800});
    mask->Show({});
    driver.RunSeconds(0.25);
    engine->Ui().BuildDrawList();
    const engine::ui::DrawList& list = engine->Ui().GetDrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].mask, engine::ui::WhiteTexture);
    const engine::ui::DrawCommand& cut = list.commands[1];
    EXPECT_EQ(cut.mask, mask->cutImage->MaskTexture());
    EXPECT_FLOAT_EQ(cut.maskSize, mask->MaskSize());
    // Its corners know where they sit in the mask: the screen's middle is the mask's, in screen heights.
    for (uint32_t i = 0; i < cut.indexCount; ++i) {
        const engine::ui::UiVertex& v = list.vertices[list.indices[cut.firstIndex + i]];
        // The shade mode travels in each vertex as a float. The offsets are in screen heights:
        // half the width is 200 / 800 = 0.25 and half the height 400 / 800 = 0.5, with the sign
        // telling the side, hence the absolute values.
        EXPECT_EQ(v.shape.w, static_cast<float>(engine::ui::ShadeMode::Masked));
        EXPECT_NEAR(std::abs(v.shape.y), 0.5f, 1e-4);
        EXPECT_NEAR(std::abs(v.shape.x), 0.25f, 1e-4);  // 400 wide, 800 high
    }
}

}  // namespace
