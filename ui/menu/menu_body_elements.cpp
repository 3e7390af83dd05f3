/*
 * Keeps the list of element rows for a building and decides which of them are visible. In an open
 * panel all rows show; in a minimised one only the row picked by BestRowNow does. OnLayoutChanged
 * switches between the two and, while minimised, listens to the menu's busy event, so that the
 * pick is made again after a purchase ends. rows_ holds the rows in list order once Sort has run.
 */
#include "ui/menu/menu_body_elements.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "gameplay/building.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_row_element.h"

namespace UI::Menu {

void MenuBodyElements::SetBestRowBehaviour(BestRow behaviour) {
    bestRowBehaviour_ = behaviour;
    OnLayoutChanged();
}

void MenuBodyElements::Refill(Gameplay::Building* building) {
    for (MenuBodyRowElement* row : rows_) DestroyRow(row->Owner());
    rows_.clear();
    if (building)
        for (const Data::Element* element : building->Elements()) AddRow(*building, element);
    // Five rows need four lines. The size is made an int before the subtraction, so an empty list
    // gives -1 and then 0 instead of wrapping round.
    RefillSeparators(std::max(static_cast<int>(rows_.size()) - 1, 0));
    OnLayoutChanged();
}

MenuBodyRowElement* MenuBodyElements::AddRow(Gameplay::Building& building, const Data::Element* element) {
    MenuBodyRowElement* source = rowTemplate.Get();
    engine::SceneObject* place = rowsPlace.Get();
    // Without a row template or a place for rows, nothing is added and the list stays empty.
    if (!source || !place) return nullptr;
    engine::SceneObject* copy = engine::Current().Instantiate(source->Owner(), place);
    copy->SetActive(true);
    auto* row = copy->GetComponent<MenuBodyRowElement>();
    row->Init(*this, &building, element);
    rows_.push_back(row);
    return row;
}

void MenuBodyElements::Sort() {
    if (engine::SceneObject* place = rowsPlace.Get()) {
        // Passing rows_ as the cache reorders it too, so BestRowNow later walks the rows in the
        // order shown.
        MenuBody::Sort<MenuBodyRowElement>(
            *place, [](const MenuBodyRowElement* a, const MenuBodyRowElement* b) { return MenuBodyRowElement::Compare(*a, *b) < 0; },
            rows_);
    }
    // Lines sit between neighbouring rows, so they are placed after the rows have moved.
    UpdateItemsSeparations();
}

void MenuBodyElements::CheckInteractables() {
    int count = 0;
    for (const MenuBodyRowElement* row : rows_)
        if (row->Interactable()) ++count;
    PublishInteractables(count);
}

void MenuBodyElements::StopListeningToBusy() {
    if (Menu* menu = busyListenerMenu_.Get()) menu->OnUIBusy.Remove(busyListener_);
    busyListener_ = 0;
    busyListenerMenu_ = nullptr;
}

void MenuBodyElements::OnLayoutChanged() {
    // Dropping the old listener first keeps repeated layout changes from stacking up several.
    StopListeningToBusy();
    Menu* menu = GetMenu();
    if (!menu || !menu->IsMinimized()) {
        SetRowsVisible(true);
        // Opened from the single best row: the list starts at its top.
        if (wasMinimized_) ScrollToTop();
        wasMinimized_ = false;
        return;
    }
    wasMinimized_ = true;
    KeepBestRow();
    busyListenerMenu_ = menu;
    busyListener_ = menu->OnUIBusy.Add(this, [this](bool busy) { OnBuyingProccessIsDone(busy); });
}

void MenuBodyElements::OnBuyingProccessIsDone(bool isBuying) {
    // Only the end of buying matters, and a body that is not active starts no routine.
    if (isBuying || !IsActiveAndEnabled()) return;
    StartRoutine(KeepBestRowNextFrame());
}

engine::Routine MenuBodyElements::KeepBestRowNextFrame() {
    // The row just bought from stays in view until the frame after the release, and for as long as a
    // finger is still on it: a row that changed under a finger would be bought from by mistake.
    co_await engine::WaitSeconds(engine::Time::FrameTime());
    while (IsFingerOnRows()) co_await engine::NextFrame();
    // The panel may have been opened or a new hold begun during the wait, so both are checked
    // again.
    if (Menu* menu = GetMenu(); menu && menu->IsMinimized() && !menu->IsUIBusy()) KeepBestRow();
}

bool MenuBodyElements::IsFingerOnRows() const {
    engine::SceneObject* place = rowsPlace.Get();
    return place && engine::Current().Ui().Events().IsPressedPointerOver(*place);
}

MenuBodyRowElement* MenuBodyElements::BestRowNow() const {
    if (rows_.empty()) return nullptr;
    switch (bestRowBehaviour_) {
        case BestRow::FirstCheapestOrUnrewarded: {
            // A finished row with an unclaimed reward wins over any price.
            for (MenuBodyRowElement* row : rows_)
                if (row->IsComplete() && !row->IsRewardClaimed()) return row;
            // Sorts a copy, so the list itself keeps its order; rows of equal price stay in list
            // order. With a finished, claimed row at 50 and open rows at 120 and 80, the row at 80
            // is returned.
            std::vector<MenuBodyRowElement*> byPrice = rows_;
            std::stable_sort(byPrice.begin(), byPrice.end(),
                             [](const MenuBodyRowElement* a, const MenuBodyRowElement* b) { return a->BuyPrice() < b->BuyPrice(); });
            for (MenuBodyRowElement* row : byPrice)
                if (!row->IsComplete()) return row;
            // Reached only when every row is finished and claimed: the one with the highest price
            // stays in view.
            return byPrice.back();
        }
        case BestRow::FirstUncomplete:
            for (MenuBodyRowElement* row : rows_)
                if (!row->IsComplete()) return row;
            return rows_.back();
    }
    return nullptr;
}

void MenuBodyElements::KeepBestRow() {
    engine::SceneObject* place = rowsPlace.Get();
    if (!place) return;
    // Only what changes is switched: a row that stays shown is not hidden and shown again, which would
    // end and restart a hold on it.
    MenuBodyRowElement* best = BestRowNow();
    engine::SceneObject* keep = best ? &best->Owner() : nullptr;
    // The separator lines are children too, so they are hidden as well; with no best row
    // everything is.
    for (size_t i = 0; i < place->ChildCount(); ++i)
        if (engine::SceneObject* child = place->Child(i)) child->SetActive(child == keep);
}

void MenuBodyElements::ScrollToTop() {
    engine::SceneObject* place = rowsPlace.Get();
    engine::ui::ScrollRect* scroll = place ? place->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
    if (!scroll) return;
    // Stopped before the move, so that leftover scrolling does not carry the list away from the
    // top.
    scroll->StopMovement();
    if (auto* content = scroll->content.Get()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
}

void MenuBodyElements::OnDestroy() { StopListeningToBusy(); }

}  // namespace UI::Menu
