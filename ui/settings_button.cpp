/*
 * Connects a click on the button of the same object to the settings window; without a button
 * nothing is hooked up.
 */
#include "ui/settings_button.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "ui/modals/settings_modal.h"

namespace UI {

void SettingsButton::OnCreate() {
    if (auto* button = Owner().GetComponent<engine::ui::Button>())
        button->OnClick.Add(this, [] { Modals::SettingsModal::Show(); });
}

}  // namespace UI
