#pragma once
// The gear that opens the settings window: a button on the screen's corner and in the menu.

#include "engine/component.h"
#include "engine/object.h"

namespace UI {

class SettingsButton : public engine::Cloneable<SettingsButton> {
protected:
    void OnCreate() override;
};

}  // namespace UI
