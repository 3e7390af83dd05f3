/*
 * Handles clicks on buttons and toggles and keeps a group's toggles exclusive. A toggle that turns
 * on tells its group, which calls SetIsOn(false) on the others; turning off does not notify the
 * group, so the exchange ends there. Toggles join their group on enable and leave it on disable.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable()) return;
    data.Use();
    OnClick.Raise();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    // Set before the group is told, so listeners of the others' events already see this one on,
    // and a repeated SetIsOn(true) from them returns at once.
    isOn_ = value;
    if (value)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) OnValueChanged.Raise(value);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable()) return;
    data.Use();
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff) return;  // the group keeps one on
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->color.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // References to destroyed toggles are swept out in the same pass.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy: listeners may change the group.
    const std::vector<Ref<Toggle>> all = toggles_;
    // Toggles already off return early from SetIsOn and raise nothing.
    for (const Ref<Toggle>& t : all)
        if (Toggle* other = t.Get(); other && other != toggle) other->SetIsOn(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

}  // namespace engine::ui
