/*
 * Links the toggle on this object with the UI controller above it, in both directions: the
 * controller's signal sets the toggle, and a change of the toggle goes to SetObscureLookThrough.
 * If either is absent, nothing is connected.
 */
#include "ui/menu/obscure_toggle.h"

#include "engine/scene_object.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/ui_controller.h"

namespace UI::Menu {

void ObscureToggle::OnCreate() {
    auto* toggle = Owner().GetComponent<engine::ui::Toggle>();
    UI::UIController* controller = Owner().GetComponentInParent<UI::UIController>();
    if (!toggle || !controller) return;
    controller_ = controller;
    controller->OnObscureToggle.Add(this, [toggle = engine::Ref<engine::ui::Toggle>(toggle)](bool on) {
        if (engine::ui::Toggle* t = toggle.Get()) t->SetIsOn(on, false);
    });
    toggle->OnValueChanged.Add(this, [this](bool on) {
        if (UI::UIController* c = controller_.Get()) c->SetObscureLookThrough(on);
    });
}

}  // namespace UI::Menu
