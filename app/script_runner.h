#pragma once
// Plays a --script: a persistent object that, each frame, hands the input service the lines whose time
// has come (unscaled time since start). A UI path that is not there when its line comes stops the run
// (the game closes as a player would) and marks it failed.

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
    // A screenshot a line asked for, to be taken after this frame is drawn (window only).
    std::optional<std::string> TakeScreenshotRequest() {
        std::optional<std::string> r = std::move(screenshot_);
        screenshot_.reset();
        return r;
    }
    bool IsFinished() const { return next_ >= lines_.size(); }

protected:
    void OnFrame() override;

private:
    bool Play(const ScriptLine& line);

    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool hasWindow_ = false;
    bool failed_ = false;
    std::string failure_;
    std::optional<std::string> screenshot_;
};

}  // namespace app
