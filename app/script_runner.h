#pragma once
// Plays a --script: a persistent object that, each frame, hands the input service the lines whose time
// has come (unscaled time since start). A UI path that is not there when its line comes stops the run
// (the game closes as a player would) and marks it failed; so does a screenshot that cannot be taken
// (headless, or a file that cannot be written).
//
// In a window, key lines go through the window's own event queue (SetKeyPresser), so they reach
// everything a real key does (F11, F3, the game's Escape); headless they go to the input service.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script_line.h"
#include "engine/component.h"

namespace app {

class ScriptRunner : public engine::Component {
public:
    void SetScript(std::vector<ScriptLine> lines, bool hasWindow) {
        lines_ = std::move(lines);
        hasWindow_ = hasWindow;
    }
    bool Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }
    // Presses a key by name the way the platform does; false for a key it does not know.
    void SetKeyPresser(std::function<bool(const std::string&)> presser) { keyPresser_ = std::move(presser); }

    // A screenshot a line asked for, to be taken after this frame is drawn (window only); the frame
    // must then be drawn even if nothing changed.
    struct ScreenshotRequest {
        int line = 0;
        std::string file;
    };
    bool HasScreenshotRequest() const { return screenshot_.has_value(); }
    std::optional<ScreenshotRequest> TakeScreenshotRequest() {
        std::optional<ScreenshotRequest> r = std::move(screenshot_);
        screenshot_.reset();
        return r;
    }
    // The screenshot of that line could not be saved: the run stops as failed.
    void ScreenshotFailed(const ScreenshotRequest& request, const std::string& reason);
    // At the end of the run: a screenshot asked for but never drawn fails the run.
    void FinishRun();
    bool IsFinished() const { return next_ >= lines_.size(); }

protected:
    void OnFrame() override;

private:
    bool Play(const ScriptLine& line);
    void Stop(std::string failure);

    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool hasWindow_ = false;
    bool failed_ = false;
    std::string failure_;
    std::optional<ScreenshotRequest> screenshot_;
    std::function<bool(const std::string&)> keyPresser_;
};

}  // namespace app
