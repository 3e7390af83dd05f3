#pragma once
// The real game in a real window on a virtual display, played by a timed script of pixel points (y up,
// from the lower-left corner, as the game's --script takes them), one run per stage on one data folder.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/common/child_process.h"

namespace play_tests {

class Script {
public:
    // Nothing happens for a while (windows slide, steps land, the camera settles).
    Script& Wait(double seconds) {
        time_ += seconds;
        return *this;
    }
    // A tap, and the pause before the next line.
    Script& Tap(glm::ivec2 p, double pause = 0.5) { return Line("tap " + Point(p), pause); }
    Script& Hold(glm::ivec2 p, double seconds) { return Line("hold " + Point(p) + " for " + Number(seconds), seconds + 0.5); }
    Script& Drag(glm::ivec2 from, glm::ivec2 to, double seconds) {
        return Line("drag " + Point(from) + " to " + Point(to) + " in " + Number(seconds), seconds + 0.5);
    }
    // A picture of the window as it is then, saved to file.
    Script& Screenshot(const std::filesystem::path& file) { return Line("screenshot " + file.string(), 0.3); }
    // A picture taken `delay` seconds after the line before began (in the middle of a hold, say); the
    // lines after it keep their times.
    Script& ScreenshotDuring(double delay, const std::filesystem::path& file) {
        lines_.push_back({lastStart_ + delay, "screenshot " + file.string()});
        return *this;
    }
    // The text of the script in time order, closed with a quit: the game saves and ends as when its
    // window is closed.
    std::string Text() const {
        std::vector<std::pair<double, std::string>> lines = lines_;
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::ostringstream text;
        for (const auto& [at, what] : lines) text << "at " << Number(at) << ' ' << what << '\n';
        text << "at " << Number(time_) << " quit\n";
        return text.str();
    }
    double End() const { return time_; }

private:
    Script& Line(const std::string& what, double lasts) {
        lines_.push_back({time_, what});
        lastStart_ = time_;
        time_ += lasts;
        return *this;
    }
    static std::string Number(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string Point(glm::ivec2 p) { return std::to_string(p.x) + ' ' + std::to_string(p.y); }

    std::vector<std::pair<double, std::string>> lines_;
    double time_ = 0;
    double lastStart_ = 0;
};

struct RunResult {
    int status = -1;
    std::string err;  // the game's standard error
    std::string log;  // the log of this run
};

// Plays script in a window of size on the display ("DISPLAY=:N") over dataDir, with extra flags; with a
// clock offset ("+2h") the game runs under faketime, its clocks (the boot clock too) that much later.
RunResult PlayInWindow(const std::string& display, const std::filesystem::path& dataDir, glm::ivec2 size, const Script& script,
                       const std::vector<std::string>& flags = {}, const std::string& clockOffset = {});

// Whether clocks can be moved for a run.
bool CanMoveClocks();

}  // namespace play_tests
