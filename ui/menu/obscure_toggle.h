#pragma once
// The see-through switch of the menu: a toggle that shows the stored see-through setting (as the UI
// root reports it) and, when the player flips it, asks the UI root to change it.

#include "engine/component.h"
#include "engine/object.h"

namespace UI {
class UIController;
}

namespace UI::Menu {

class ObscureToggle : public engine::Cloneable<ObscureToggle> {
protected:
    void OnCreate() override;

private:
    engine::Ref<UI::UIController> controller_;
};

}  // namespace UI::Menu
