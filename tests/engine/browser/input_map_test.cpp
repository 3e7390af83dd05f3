// The page's input as the engine sees it: positions, fingers, wheel notches and key names.

#include "engine/browser/input_map.h"

#include <gtest/gtest.h>

namespace {

using engine::browser::CanvasMapping;
using engine::browser::KeyName;
using engine::browser::TouchPointers;
using engine::browser::WheelNotches;
using engine::browser::WheelUnit;

// A phone of 360 x 640 CSS pixels drawn at twice that: the corners and the middle land where the UI
// (origin lower-left, y up) has them.
TEST(BrowserCanvasMapping, CssPixelsFromTheTopLeftBecomeCanvasPixelsFromTheLowerLeft) {
    const CanvasMapping phone{{360, 640}, {720, 1280}};
    EXPECT_EQ(phone.ToCanvas({0, 0}), glm::vec2(0, 1280));
    EXPECT_EQ(phone.ToCanvas({360, 640}), glm::vec2(720, 0));
    EXPECT_EQ(phone.ToCanvas({180, 160}), glm::vec2(360, 960));
    // A canvas the page has not laid out yet maps nothing to infinity.
    const CanvasMapping unlaid{{0, 0}, {1, 1}};
    const glm::vec2 p = unlaid.ToCanvas({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Browsers number touches as they like (Safari counts up for ever, Chrome reuses 0, 1, ...); the engine
// wants a lone finger as pointer 1 and a second finger as 2, whatever the numbers.
TEST(BrowserTouchPointers, FingersTakeTheLowestFreePointerAndGiveItBack) {
    TouchPointers fingers;
    EXPECT_EQ(fingers.Press(1004), 1);
    EXPECT_EQ(fingers.Press(1005), 2);
    EXPECT_EQ(fingers.Press(1004), 1) << "a finger already down keeps its pointer";
    EXPECT_EQ(fingers.Release(1004), 1);
    EXPECT_EQ(fingers.Find(1004), 0);
    EXPECT_EQ(fingers.Find(1005), 2) << "the other finger is not renumbered";
    EXPECT_EQ(fingers.Press(7), 1) << "a new finger takes the freed pointer";
    EXPECT_EQ(fingers.Press(8), 3);
    EXPECT_EQ(fingers.Release(99), 0) << "a finger never seen going down has no pointer";
    EXPECT_EQ(fingers.Count(), 3u);
    for (long id : {7L, 8L, 1005L}) fingers.Release(id);
    EXPECT_EQ(fingers.Count(), 0u);
    EXPECT_EQ(fingers.Press(0), 1);
}

TEST(BrowserWheel, DeltasOfEachUnitBecomeNotchesUpPositive) {
    struct Case {
        double delta;
        WheelUnit unit;
        bool vertical;
        float notches;
    };
    const Case cases[] = {
        {100, WheelUnit::Pixel, true, -1},   // one notch towards the player
        {-300, WheelUnit::Pixel, true, 3},   // three away
        {3, WheelUnit::Line, true, -1},      // Firefox counts lines
        {-1, WheelUnit::Page, true, 1},
        {50, WheelUnit::Pixel, true, -0.5f},  // a touchpad's half notch stays half
        {100, WheelUnit::Pixel, false, 1},    // right is positive
        {0, WheelUnit::Pixel, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        EXPECT_FLOAT_EQ(WheelNotches(c.delta, c.unit, c.vertical), c.notches);
    }
}

TEST(BrowserKeys, KeyValuesBecomeTheDesktopsNames) {
    struct Case {
        const char* key;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"Escape", "Escape", "Escape"},
        {"Enter", "Enter", "Return"},
        {" ", "Space", "Space"},
        {"a", "KeyA", "A"},
        {"A", "KeyA", "A"},        // with Shift
        {"ф", "KeyA", "A"},        // another layout: the key, not the letter
        {"7", "Digit7", "7"},
        {"F3", "F3", "F3"},
        {"ArrowLeft", "ArrowLeft", "Left"},
        {"Backspace", "Backspace", "Backspace"},
        {"Tab", "Tab", "Tab"},
        {"Shift", "ShiftLeft", ""},  // a modifier alone names nothing
        {"Dead", "Quote", ""},
        {"Unidentified", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyName(c.key, c.code), c.name);
    }
}

}  // namespace
