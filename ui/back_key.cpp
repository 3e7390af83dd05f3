/*
 * Routes one key press either to the engine's back stack, which tries to close its top window, or
 * to the settings when nothing is open. OnFirstFrame claims a shared slot for one persistent
 * instance, and OnFrame polls the key only for the holder of that slot.
 */
#include "ui/back_key.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"
#include "ui/modals/settings_modal.h"

namespace UI {

void BackKey::Press() {
    engine::Engine& e = engine::Current();
    if (e.IsQuitting()) return;
    switch (e.Ui().Back().CloseTop()) {
        case engine::ui::BackStack::Result::Closed: engine::Log::Info("Back key: closed the top window"); break;
        case engine::ui::BackStack::Result::Refused: engine::Log::Info("Back key: the top window cannot be closed now"); break;
        case engine::ui::BackStack::Result::NothingOpen:
            engine::Log::Info("Back key: no window open, showing the settings");
            Modals::SettingsModal::Show();
            break;
    }
}

namespace {
engine::Ref<BackKey>& Current() {
    static engine::Ref<BackKey> current;
    return current;
}
}  // namespace

void BackKey::OnFirstFrame() {
    if (BackKey* other = Current().Get(); other && other != this) {
        engine::Current().Destroy(&Owner());
        return;
    }
    Current() = this;
    engine::Current().MarkPersistent(&Owner());
}

void BackKey::OnFrame() {
    // Skips an instance that does not hold the slot, so one press is not handled twice while a
    // duplicate still exists.
    if (Current().Get() != this) return;
    if (engine::Current().GetInput().WasKeyPressed(keyName)) Press();
}

}  // namespace UI
