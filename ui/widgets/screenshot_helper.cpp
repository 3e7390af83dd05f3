/*
 * Takes a picture over several frames as a small state machine: OnBackClick hides the objects and
 * leaves Idle, the next OnFrame requests the file, and the one after shows the objects again.
 * OnFrame must keep running until then, or they stay hidden.
 */
#include "ui/widgets/screenshot_helper.h"

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/screenshot_requests.h"
#include "engine/scene_object.h"

namespace Default {

std::string ScreenShotDiller::NextFile() const {
    const std::string name = "screen_" + std::to_string(ScreenShotNum) + ".png";
    return (engine::Current().Data().Path() / name).string();
}

void ScreenShotDiller::OnBackClick() {
    if (stage_ != Stage::Idle) return;
    hidden_.clear();
    // Objects already off are not remembered, so the restore does not switch them on.
    for (const auto& ref : OffOnScreenshot)
        if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf()) {
            o->SetActive(false);
            hidden_.push_back(ref);
        }
    stage_ = Stage::Hidden;
}

void ScreenShotDiller::OnFrame() {
    switch (stage_) {
    case Stage::Idle:
        if (listenToKey && engine::Current().GetInput().WasKeyPressed(shotKey)) OnBackClick();
        break;
    case Stage::Hidden:
        // This frame is drawn without them: it is the picture.
        engine::ScreenshotRequests::Request(NextFile());
        // Counted up after NextFile has used it, so starting from 0 the first file is
        // screen_0.png.
        ++ScreenShotNum;
        stage_ = Stage::Saved;
        break;
    case Stage::Saved:
        for (const auto& ref : hidden_)
            if (engine::SceneObject* o = ref.Get()) o->SetActive(true);
        hidden_.clear();
        stage_ = Stage::Idle;
        break;
    }
}

}  // namespace Default
