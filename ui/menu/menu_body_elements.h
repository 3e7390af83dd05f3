#pragma once
// The element body: one row per element of the current building, through which the player builds.
// Rows that are done (complete, reward claimed) sort to the end, the others by the price of their
// first step. While the panel is minimised the body shows a single row, the best one to act on now;
// the row being bought from stays until the buy button is released.

#include <vector>

#include "engine/object.h"
#include "ui/menu/menu_body.h"

namespace Data {
class Element;
}

namespace UI::Menu {

class MenuBodyRowElement;

class MenuBodyElements : public engine::Cloneable<MenuBodyElements, MenuBody> {
public:
    enum class BestRow { FirstUncomplete = 0, FirstCheapestOrUnrewarded = 1, Default = 1 };

    // The row's template: an inactive row kept outside rowsPlace.
    engine::Ref<MenuBodyRowElement> rowTemplate;

    const std::vector<MenuBodyRowElement*>& Rows() const { return rows_; }
    BestRow BestRowBehaviour() const { return bestRowBehaviour_; }
    // Picks the rows to show again.
    void SetBestRowBehaviour(BestRow behaviour);

    void Refill(Gameplay::Building* building) override;
    // One more row, at the end of the list (a refill makes one for each element of the building).
    MenuBodyRowElement* AddRow(Gameplay::Building& building, const Data::Element* element);
    void Sort() override;
    void CheckInteractables() override;
    void OnLayoutChanged() override;
    void ForceLayoutChanged() { OnLayoutChanged(); }
    // Hides every row and line but the best row.
    void KeepBestRow();
    // The row that KeepBestRow shows; null when none is.
    MenuBodyRowElement* BestRowNow() const;
    void OnBuyingProccessIsDone(bool isBuying);

protected:
    void OnDestroy() override;

private:
    engine::Routine KeepBestRowNextFrame();
    bool IsFingerOnRows() const;
    void StopListeningToBusy();
    void ScrollToTop();

    std::vector<MenuBodyRowElement*> rows_;  // display order after each sort
    BestRow bestRowBehaviour_ = BestRow::FirstCheapestOrUnrewarded;
    engine::ListenerKey busyListener_ = 0;
    engine::Ref<Menu> busyListenerMenu_;
    bool wasMinimized_ = false;
};

}  // namespace UI::Menu
