#pragma once
// The keys of the gameplay screen besides Escape (ui/back_key.h): Space held buys on in the best row of
// the Build list as a held buy button would, and 1, 2, 3 … choose the menu's tabs from the left. Both
// wait while a window is open, so a key never acts behind it.
//
// The best row is the first of the list's order (unfinished rows by the price of their next step) that
// can be bought now: the cheapest step on offer.

#include "engine/component.h"
#include "engine/object.h"

namespace UI {

namespace Menu {
class MenuBodyRowElement;
}

class KeyboardShortcuts : public engine::Cloneable<KeyboardShortcuts> {
public:
    static constexpr const char* holdKey = "Space";

    // The row Space would hold now, if any.
    static Menu::MenuBodyRowElement* BestRow();
    // Selects the menu's tab at `index` from the left; false when there is none.
    static bool SelectTab(size_t index);

protected:
    void OnFrame() override;
    void OnDisable() override { Release(); }

private:
    void Release();

    engine::Ref<Menu::MenuBodyRowElement> held_;
};

}  // namespace UI
