/*
 * Translates browser input values into the engine's own terms: positions, touch identifiers, wheel
 * deltas and key names. The conversions are independent of one another and keep no state, except
 * TouchPointers, which remembers the fingers that are down between Press and Release.
 */
#include "engine/browser/input_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::browser {

glm::vec2 CanvasMapping::ToCanvas(glm::vec2 cssFromTopLeft) const {
    // The lower bound avoids dividing by zero for a canvas without a size. With 400x800 CSS pixels
    // over 800x1600 canvas pixels, (100, 200) scales to (200, 400) and flips to (200, 1200).
    const glm::vec2 scale = pixelSize / glm::max(cssSize, glm::vec2(1e-3f));
    const glm::vec2 p = cssFromTopLeft * scale;
    return {p.x, pixelSize.y - p.y};
}

int TouchPointers::Press(long identifier) {
    // Pointers start at 1, so the 0 from Find can stand for "not down" here.
    if (int known = Find(identifier)) return known;
    // Gaps are filled first: with pointers 1 and 3 held, the next finger gets 2.
    int pointer = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [pointer](const Finger& f) { return f.pointer == pointer; }))
        ++pointer;
    fingers_.push_back({identifier, pointer});
    return pointer;
}

int TouchPointers::Find(long identifier) const {
    for (const Finger& f : fingers_)
        if (f.identifier == identifier) return f.pointer;
    return 0;
}

int TouchPointers::Release(long identifier) {
    // Looked up before the erase, which removes the number to be returned.
    const int pointer = Find(identifier);
    std::erase_if(fingers_, [identifier](const Finger& f) { return f.identifier == identifier; });
    return pointer;
}

float WheelNotches(double delta, WheelUnit unit, bool vertical) {
    double perNotch = 100;
    if (unit == WheelUnit::Line) perNotch = 3;
    if (unit == WheelUnit::Page) perNotch = 1;
    // A vertical delta of -100 pixels gives +1 notch; a horizontal one of 3 lines also gives +1.
    // Fractions are kept.
    const double notches = delta / perNotch;
    return static_cast<float>(vertical ? -notches : notches);
}

std::string KeyName(std::string_view key, std::string_view code) {
    // Keys whose value is a word of the browser's and a different word of the desktop's.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> renamed{{
        {"Enter", "Return"},
        {" ", "Space"},
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},
        {"Esc", "Escape"},
        {"Del", "Delete"},
        {"GoBack", "AC Back"},
        {"BrowserBack", "AC Back"},
    }};
    // Must come before the single-character case below, which would return " " unchanged instead
    // of "Space".
    for (const auto& [browser, desktop] : renamed)
        if (key == browser) return std::string(desktop);
    static constexpr std::array<std::string_view, 9> unnamed{"Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock",
                                                             "Dead", "Unidentified", "Process"};
    if (std::find(unnamed.begin(), unnamed.end(), key) != unnamed.end()) return {};
    // A letter by the key it is on (KeyA), so that Shift or another layout still names it "A".
    if (code.size() == 4 && code.substr(0, 3) == "Key" && std::isalpha(static_cast<unsigned char>(code[3])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(code[3]))));
    // Digits and punctuation end up here. The size is in bytes, so a character of several UTF-8
    // bytes passes on unchanged.
    if (key.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return std::string(key);  // "Escape", "Tab", "Backspace", "F3", "Home", ... as the desktop names them
}

}  // namespace engine::browser
