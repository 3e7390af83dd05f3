#pragma once
// The upgrade body: a row for the tap reward, one for the bank time and one per element of the
// current building, in that order, elements with levels left first and cheapest first. Its tab's badge
// counts the rows whose soft-money button is shown and affordable. A minimised panel keeps every row.

#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "ui/menu/menu_body.h"

namespace UI::Menu {

class MenuBodyRowUpgrade;

class MenuBodyUpgrades : public engine::Cloneable<MenuBodyUpgrades, MenuBody> {
public:
    // The row's template: an inactive row kept outside rowsPlace.
    engine::Ref<MenuBodyRowUpgrade> rowTemplate;

    const std::vector<MenuBodyRowUpgrade*>& Rows() const { return rows_; }
    // The row named so (an entity's or an element's name); null when there is none.
    MenuBodyRowUpgrade* FindRow(const std::string& name) const;

    void Refill(Gameplay::Building* building) override;
    void Sort() override;
    void CheckInteractables() override;
    // After the panel was resized the list starts again from its top.
    void OnLayoutChanged() override;

protected:
    void OnEnable() override;

private:
    MenuBodyRowUpgrade* MakeRow();
    // The list opens at its top: the tap reward first.
    engine::Routine ScrollToTopRoutine();

    std::vector<MenuBodyRowUpgrade*> rows_;  // display order after each sort
};

}  // namespace UI::Menu
