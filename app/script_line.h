#pragma once
// One line of a --script file: at a time (unscaled seconds since start) an action.
//
//   at 2.5 tap /UI/Menu/Buy           tap the centre of a UI object's rectangle
//   at 2.5 tap 270 300                tap a point
//   at 3 hold 270 300 for 1.5         press, stay, lift
//   at 3 hold /UI/Menu/Buy for 20     the same on the centre of a UI object's rectangle
//   at 4 drag 100 200 to 100 600 in 0.3
//   at 5 wheel 3                      wheel notches (up is positive) where the mouse is
//   at 6 key Escape                   press and release a key
//   at 7 screenshot shot.png          save the window (in a window only)
//   at 8 quit                         close the game as a player would
//
// Points are screen pixels from the lower-left corner, y up. Blank lines and lines starting with '#'
// are skipped.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptLine {
    enum class Kind { TapPath, TapPoint, Hold, HoldPath, Drag, Wheel, Key, Screenshot, Quit };
    int number = 0;  // in the file, from 1
    double at = 0;
    Kind kind = Kind::TapPoint;
    glm::vec2 from{0, 0}, to{0, 0};
    double duration = 0;
    float wheel = 0;
    std::string text;  // path, key name or file
};

// Reads a whole script; false, with "line N: what is wrong" in `error`, at the first bad line.
bool ParseScript(std::string_view text, std::vector<ScriptLine>& lines, std::string* error);

}  // namespace app
