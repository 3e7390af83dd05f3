// A window's remembered size and place fitted to the screens there are now.

#include <gtest/gtest.h>

#include "engine/gl/screen_fit.h"

namespace {

using engine::gl::FitToScreens;
using engine::gl::ScreenArea;
using engine::gl::ScreenPlace;

TEST(ScreenFit, AWindowIsShrunkAndMovedOntoTheScreenThatHoldsItsMiddle) {
    const std::vector<ScreenArea> one{{{0, 0}, {1280, 1024}}};
    // A second screen to the right, lower and smaller.
    const std::vector<ScreenArea> two{{{0, 0}, {1280, 1024}}, {{1280, 200}, {800, 600}}};
    struct Case {
        const char* what;
        std::vector<ScreenArea> screens;
        // An empty position stands for a centred window, and a wanted place whose middle is on no
        // screen is expected to come back that way too.
        ScreenPlace wanted, fitted;
    };
    // In the overhang case the middle is (1000 + 270, 500 + 480) = (1270, 980), still on the
    // screen, so the corner moves back to 1280 - 540 = 740 and 1024 - 960 = 64. The saved 8192
    // square has its middle at (-3456 + 4096, -3584 + 4096) = (640, 512), the screen's own centre.
    // In the far case 2147483000 + 4096 passes the largest 32-bit int. With no usable screen the
    // wanted place is expected back unchanged.
    const Case cases[] = {
        {"fits as it is", one, {glm::ivec2{100, 50}, {540, 960}}, {glm::ivec2{100, 50}, {540, 960}}},
        {"centred, fits", one, {std::nullopt, {540, 960}}, {std::nullopt, {540, 960}}},
        {"8192 square, centred", one, {std::nullopt, {8192, 8192}}, {std::nullopt, {1280, 1024}}},
        {"8192 square where a centred one was saved", one, {glm::ivec2{-3456, -3584}, {8192, 8192}},
         {glm::ivec2{0, 0}, {1280, 1024}}},
        {"hanging over the right and lower edges", one, {glm::ivec2{1000, 500}, {540, 960}}, {glm::ivec2{740, 64}, {540, 960}}},
        {"taller than the screen", one, {glm::ivec2{10, 10}, {540, 2000}}, {glm::ivec2{10, 0}, {540, 1024}}},
        {"its middle on no screen", one, {glm::ivec2{5000, 5000}, {540, 960}}, {std::nullopt, {540, 960}}},
        {"far beyond any int", one, {glm::ivec2{2147483000, 2147483000}, {8192, 8192}}, {std::nullopt, {1280, 1024}}},
        {"on the second screen", two, {glm::ivec2{1400, 300}, {300, 400}}, {glm::ivec2{1400, 300}, {300, 400}}},
        {"too tall for the second screen", two, {glm::ivec2{1400, 300}, {540, 960}}, {glm::ivec2{1400, 200}, {540, 600}}},
        {"no screens reported", {}, {glm::ivec2{-3456, -3584}, {8192, 8192}}, {glm::ivec2{-3456, -3584}, {8192, 8192}}},
        {"only empty screens reported", {{{0, 0}, {0, 0}}}, {std::nullopt, {8192, 8192}}, {std::nullopt, {8192, 8192}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPlace fitted = FitToScreens(c.wanted, c.screens);
        EXPECT_EQ(fitted.size, c.fitted.size);
        // Ends the test on a mismatch, because the comparison below dereferences both positions.
        ASSERT_EQ(fitted.position.has_value(), c.fitted.position.has_value());
        if (fitted.position) {
            EXPECT_EQ(*fitted.position, *c.fitted.position);
        }
    }
}

}  // namespace
