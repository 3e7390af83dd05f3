/*
 * Fills the upgrade list by cloning a template row for each global entity and each element of the
 * building, and keeps raw pointers to the clones. Refill replaces the whole set, Sort reorders it
 * with the rows' own Compare, and CheckInteractables turns the rows' state into the badge count.
 * Rows call back into the body while they are being initialised, so they have to be listed first.
 */
#include "ui/menu/upgrades/menu_body_upgrades.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/scroll_rect.h"
#include "gameplay/building.h"
#include "ui/menu/upgrades/menu_body_row_upgrade.h"

namespace UI::Menu {

MenuBodyRowUpgrade* MenuBodyUpgrades::MakeRow() {
    MenuBodyRowUpgrade* source = rowTemplate.Get();
    engine::SceneObject* place = rowsPlace.Get();
    if (!source || !place) return nullptr;
    engine::SceneObject* copy = engine::Current().Instantiate(source->Owner(), place);
    // The template is inactive, so its copy has to be switched on. The caller still has to run
    // Init.
    copy->SetActive(true);
    return copy->GetComponent<MenuBodyRowUpgrade>();
}

void MenuBodyUpgrades::Refill(Gameplay::Building* building) {
    for (MenuBodyRowUpgrade* row : rows_) DestroyRow(row->Owner());
    // The pointers are stale once the rows are destroyed, and the Init calls below walk this
    // vector through CheckInteractables.
    rows_.clear();
    for (auto entity : MenuBodyRowUpgrade::UpgradeEntities()) {
        if (entity == MenuBodyRowUpgrade::UpgradeEntity::Element) continue;
        if (MenuBodyRowUpgrade* row = MakeRow()) {
            // Listed before Init, whose redraw makes the body count its rows; the new row is then
            // part of that count.
            rows_.push_back(row);
            row->Init(*this, building, entity);
        }
    }
    if (building) {
        for (const Data::Element* element : building->Elements()) {
            if (MenuBodyRowUpgrade* row = MakeRow()) {
                rows_.push_back(row);
                row->Init(*this, building, element);
            }
        }
    }
    // Separators stand between rows: five rows need four, and an empty list needs 0, not -1.
    RefillSeparators(std::max(static_cast<int>(rows_.size()) - 1, 0));
}

void MenuBodyUpgrades::Sort() {
    if (engine::SceneObject* place = rowsPlace.Get()) {
        MenuBody::Sort<MenuBodyRowUpgrade>(
            *place, [](const MenuBodyRowUpgrade* a, const MenuBodyRowUpgrade* b) { return MenuBodyRowUpgrade::Compare(*a, *b) < 0; },
            rows_);
    }
    UpdateItemsSeparations();
}

void MenuBodyUpgrades::CheckInteractables() {
    int count = 0;
    for (const MenuBodyRowUpgrade* row : rows_)
        if (row->Interactable()) ++count;
    PublishInteractables(count);
}

void MenuBodyUpgrades::OnEnable() {
    MenuBody::OnEnable();
    StartRoutine(ScrollToTopRoutine());
}

void MenuBodyUpgrades::OnLayoutChanged() {
    // An inactive body needs no scroll now, since OnEnable starts the same routine.
    if (IsActiveAndEnabled()) StartRoutine(ScrollToTopRoutine());
}

engine::Routine MenuBodyUpgrades::ScrollToTopRoutine() {
    // Once the panel has taken this body's height, so the list is measured against its real viewport.
    for (int frame = 0; frame < 2; ++frame) co_await engine::NextFrame();
    engine::SceneObject* place = rowsPlace.Get();
    auto* scroll = place ? place->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
    if (!scroll) co_return;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
}

MenuBodyRowUpgrade* MenuBodyUpgrades::FindRow(const std::string& name) const {
    // Returns the first match in the current display order.
    for (MenuBodyRowUpgrade* row : rows_)
        if (row->Owner().Name() == name) return row;
    return nullptr;
}

}  // namespace UI::Menu
