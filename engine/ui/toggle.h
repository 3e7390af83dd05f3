#pragma once
// An on / off switch. A tap flips it; in a group, turning one on turns the others off first (their
// OnValueChanged(false) comes before this one's OnValueChanged(true)), and the one that is on cannot be
// switched off by a tap unless the group allows it. `graphic` (a check mark) shows while it is on.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;
class Graphic;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the value changes (and `notify`).
    void SetIsOn(bool value, bool notify = true);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
