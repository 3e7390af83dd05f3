#pragma once
// Keeps at most one of its toggles on.

#include <vector>

#include "engine/component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    // Whether a tap may switch the last toggle that is on off.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
