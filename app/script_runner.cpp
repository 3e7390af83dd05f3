/*
 * Plays the script's lines in file order as game time reaches them, turning each into input, a
 * pending screenshot or a quit. OnFrame hands due lines to Play, which reports a failure by
 * filling failure_ and returning false; Stop then records it and closes the game. A screenshot is
 * only noted here: the window's render callback takes the request after drawing, and FinishRun
 * catches one that was never taken.
 */
#include "app/script_runner.h"

#include "engine/engine.h"
#include "engine/input/gesture.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app {

using engine::input::Gesture;

void ScriptRunner::OnFrame() {
    const double now = engine::Time::UnscaledTime();
    // Several lines can play in one frame, and a line waits for those before it. The 1e-9 absorbs
    // rounding in the clock: a line at 2.5 still plays when now is 2.4999999999.
    while (!failed_ && next_ < lines_.size() && lines_[next_].at <= now + 1e-9) {
        if (!Play(lines_[next_])) {
            Stop(failure_);
            return;
        }
        ++next_;
    }
}

void ScriptRunner::Stop(std::string failure) {
    // The first failure is the one kept, so a later one, such as FinishRun's, cannot replace its
    // message.
    if (failed_) return;
    failed_ = true;
    failure_ = std::move(failure);
    engine::Log::Error("Script stopped: " + failure_);
    engine::Engine& e = engine::Current();
    // A quit already under way is not asked for twice, but the run still counts as failed.
    if (!e.IsQuitting()) {
        e.NotifyFocus(false);
        e.NotifyPause(true);
        e.RequestQuit();
    }
}

void ScriptRunner::ScreenshotFailed(const ScreenshotRequest& request, const std::string& reason) {
    Stop("line " + std::to_string(request.line) + ": cannot save the screenshot " + request.file + ": " + reason);
}

void ScriptRunner::FinishRun() {
    if (std::optional<ScreenshotRequest> pending = TakeScreenshotRequest())
        Stop("line " + std::to_string(pending->line) + ": the game ended before the screenshot " + pending->file + " was drawn");
}

bool ScriptRunner::Play(const ScriptLine& line) {
    engine::Engine& e = engine::Current();
    engine::input::Input& input = e.GetInput();
    const double now = engine::Time::UnscaledTime();
    switch (line.kind) {
        case ScriptLine::Kind::TapPath:
        case ScriptLine::Kind::HoldPath: {
            engine::SceneObject* object = e.FindObject(line.text);
            // An inactive object counts as missing, as does one without a RectTransform.
            engine::ui::RectTransform* rect = object && object->ActiveInHierarchy() ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
            if (!rect) {
                failure_ = "line " + std::to_string(line.number) + ": no UI object at " + line.text;
                return false;
            }
            // Has to come before ScreenRect, or the centre could come from a layout older than
            // this frame's changes.
            e.Ui().UpdateLayout();
            const glm::vec2 centre = rect->ScreenRect().Center();
            // Gestures start at the current frame's time, not at line.at: a line at 2.5 reached at
            // 2.51 starts at 2.51.
            input.Play(line.kind == ScriptLine::Kind::TapPath ? Gesture::Tap(now, centre) : Gesture::Hold(now, centre, line.duration));
            return true;
        }
        case ScriptLine::Kind::TapPoint: input.Play(Gesture::Tap(now, line.from)); return true;
        case ScriptLine::Kind::Hold: input.Play(Gesture::Hold(now, line.from, line.duration)); return true;
        case ScriptLine::Kind::Drag: input.Play(Gesture::Drag(now, line.from, line.to, line.duration)); return true;
        case ScriptLine::Kind::Wheel: input.Scroll({0, line.wheel}, input.MousePosition()); return true;
        case ScriptLine::Kind::Key:
            if (!keyPresser_) {
                input.PressKey(line.text);
            } else if (!keyPresser_(line.text)) {
                failure_ = "line " + std::to_string(line.number) + ": no key named " + line.text;
                return false;
            }
            return true;
        case ScriptLine::Kind::Screenshot:
            if (!hasWindow_) {
                failure_ = "line " + std::to_string(line.number) + ": no window to take the screenshot " + line.text + " in (run without --headless)";
                return false;
            }
            // There is one slot, emptied once a frame is drawn. Two screenshot lines at 7 come due
            // in the same frame, so the second fails the run.
            if (screenshot_) {
                failure_ = "line " + std::to_string(line.number) + ": the screenshot of line " + std::to_string(screenshot_->line) +
                           " has not been drawn yet";
                return false;
            }
            screenshot_ = ScreenshotRequest{line.number, line.text};
            return true;
        case ScriptLine::Kind::Quit:
            if (!e.IsQuitting()) {
                e.NotifyFocus(false);
                e.NotifyPause(true);
                e.RequestQuit();
            }
            return true;
    }
    return true;
}

}  // namespace app
