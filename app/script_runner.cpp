/*
 * Walks the time-sorted script with one index and turns each due line into input, a screenshot
 * request or a quit. OnFrame plays lines until one lies in the future, and Play reports a failure
 * through its return value and failure_. After a failure nothing more is played and the engine is
 * asked to quit.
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
    // A loop, because several lines can fall due in one frame. The 1e-9 absorbs rounding in the
    // clock: a line at 2.5 plays when now is 2.4999999995.
    while (!failed_ && next_ < lines_.size() && lines_[next_].at <= now + 1e-9) {
        // next_ stays on the failed line, so IsFinished() remains false after a failure; failed_
        // keeps that line from being tried again next frame.
        if (!Play(lines_[next_])) {
            failed_ = true;
            engine::Log::Error("Script stopped: " + failure_);
            engine::Engine& e = engine::Current();
            if (!e.IsQuitting()) {
                e.NotifyFocus(false);
                e.NotifyPause(true);
                e.RequestQuit();
            }
            return;
        }
        ++next_;
    }
}

bool ScriptRunner::Play(const ScriptLine& line) {
    engine::Engine& e = engine::Current();
    engine::input::Input& input = e.GetInput();
    const double now = engine::Time::UnscaledTime();
    switch (line.kind) {
        case ScriptLine::Kind::TapPath:
        case ScriptLine::Kind::HoldPath: {
            engine::SceneObject* object = e.FindObject(line.text);
            // A missing object, an inactive one and one without a RectTransform all end as null,
            // and so as the same failure.
            engine::ui::RectTransform* rect = object && object->ActiveInHierarchy() ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
            if (!rect) {
                failure_ = "line " + std::to_string(line.number) + ": no UI object at " + line.text;
                return false;
            }
            // Layout is brought up to date before the rectangle is read, since the gesture aims at
            // the centre as it is now.
            e.Ui().UpdateLayout();
            const glm::vec2 centre = rect->ScreenRect().Center();
            input.Play(line.kind == ScriptLine::Kind::TapPath ? Gesture::Tap(now, centre) : Gesture::Hold(now, centre, line.duration));
            return true;
        }
        case ScriptLine::Kind::TapPoint: input.Play(Gesture::Tap(now, line.from)); return true;
        case ScriptLine::Kind::Hold: input.Play(Gesture::Hold(now, line.from, line.duration)); return true;
        case ScriptLine::Kind::Drag: input.Play(Gesture::Drag(now, line.from, line.to, line.duration)); return true;
        case ScriptLine::Kind::Wheel: input.Scroll({0, line.wheel}, input.MousePosition()); return true;
        case ScriptLine::Kind::Key: input.PressKey(line.text); return true;
        case ScriptLine::Kind::Screenshot:
            // Only stored here; the picture is taken once TakeScreenshotRequest() collects the
            // name. Without a window the line is skipped with a warning and the script goes on.
            if (hasWindow_) screenshot_ = line.text;
            else engine::Log::Warning("Script line " + std::to_string(line.number) + ": no window to take a screenshot of; skipped");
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
