#pragma once
// One tab of the menu: a toggle in the tab row's toggle group that shows its body while it is on, an
// icon, a localised title and the badge that counts what its body offers now.

#include <string>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"  // toggle.h needs it complete
#include "framework/localize_text.h"
#include "ui/menu/miss_note.h"

namespace UI::Menu {

class MenuBody;

class MenuTab : public engine::Cloneable<MenuTab> {
public:
    // --- optional parts of the tab's template
    engine::Ref<engine::ui::Image> icon;
    // Its LocalizeText (on the same object) takes the body's name as key.
    engine::Ref<engine::ui::Text> title;
    // Bool "Show" follows the selection.
    engine::Ref<engine::Animator> animator;
    engine::Ref<Common::UI::MissNote> missNote;
    // The title's colour on the tray under the selected tab, and on the bare row.
    engine::Color selectedTitleColor{1, 1, 1, 1};
    engine::Color titleColor{1, 1, 1, 1};

    engine::ui::RectTransform& RectTransform() const { return engine::ui::RectTransform::Of(Owner()); }
    engine::ui::Toggle* Toggle() const { return Owner().GetComponent<engine::ui::Toggle>(); }
    MenuBody* Body() const;

    void Init(MenuBody& body, bool isOn, const std::string& iconName);
    // On every change of the toggle: the body shows while the tab is on.
    void SetShow(bool show);
    void ShowAdsWithDelay(bool selected);

private:
    engine::Routine SettleAnimator();

    engine::Ref<MenuBody> body_;
};

}  // namespace UI::Menu
