/*
 * Lets keys drive the menu through the events and toggles that touch uses. Each frame first ends a
 * hold that may not go on, then stops if a window is open, and only then starts a hold or chooses
 * a tab. The row being held is kept in held_ from the raise of OnHold(true) until Release raises
 * false on the same row.
 */
#include "ui/keyboard_shortcuts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "ui/holdable_button.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/menu/menu_tab.h"

namespace UI {

Menu::MenuBodyRowElement* KeyboardShortcuts::BestRow() {
    std::vector<Menu::MenuBodyRowElement*> rows;
    for (Menu::MenuBodyRowElement* row : engine::Current().FindComponents<Menu::MenuBodyRowElement>()) {
        Common::UI::HoldableButton* buy = row->buySoft.Get();
        // A row counts only if it is on screen, unfinished and has a visible buy button that can
        // be pressed now.
        if (row->Owner().ActiveInHierarchy() && !row->IsComplete() && buy && buy->Owner().ActiveInHierarchy() &&
            buy->Interactable())
            rows.push_back(row);
    }
    if (rows.empty()) return nullptr;
    return *std::min_element(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return Menu::MenuBodyRowElement::Compare(*a, *b) < 0;
    });
}

bool KeyboardShortcuts::SelectTab(size_t index) {
    std::vector<Menu::MenuTab*> tabs;
    for (Menu::MenuTab* tab : engine::Current().FindComponents<Menu::MenuTab>())
        if (tab->Owner().ActiveInHierarchy() && tab->Toggle()) tabs.push_back(tab);
    // Key 1 arrives as index 0, so with three tabs key 4 arrives as 3 and is refused here.
    if (index >= tabs.size()) return false;
    // The search promises no screen order, so the tabs are ordered by the x of their centres.
    std::sort(tabs.begin(), tabs.end(), [](const auto* a, const auto* b) {
        return a->RectTransform().ScreenRect().Center().x < b->RectTransform().ScreenRect().Center().x;
    });
    tabs[index]->Toggle()->SetIsOn(true);
    return true;
}

// Harmless when nothing is held, so OnDisable can call it at any time.
void KeyboardShortcuts::Release() {
    if (Menu::MenuBodyRowElement* row = held_.Get(); row && row->buySoft.Get()) row->buySoft->OnHold.Raise(false);
    held_ = nullptr;
}

void KeyboardShortcuts::OnFrame() {
    engine::Engine& e = engine::Current();
    const auto& input = e.GetInput();
    const bool windowOpen = !e.Ui().Back().IsEmpty();
    // A hold ends with the key, with a window that opens over it, or with its row going away.
    if (held_.Get() && (!input.IsKeyDown(holdKey) || windowOpen || !held_->Owner().ActiveInHierarchy())) Release();
    // This must come after the release above: returning earlier would leave the button held behind
    // the window.
    if (windowOpen) return;
    if (input.WasKeyPressed(holdKey) && !held_.Get()) {
        if (Menu::MenuBodyRowElement* row = BestRow()) {
            // As a finger holding its buy button: the same purchases, sounds and animation.
            held_ = row;
            row->buySoft->OnHold.Raise(true);
        }
    }
    for (char digit = '1'; digit <= '9'; ++digit)
        if (input.WasKeyPressed(std::string(1, digit))) SelectTab(static_cast<size_t>(digit - '1'));
}

}  // namespace UI
