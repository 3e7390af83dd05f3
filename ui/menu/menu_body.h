#pragma once
// The base of a menu body: one list of rows under `rowsPlace`, with separator lines between them, a
// scroll bar that fades in while the list moves and out a second after, and the count of rows that
// offer an action now, which the body's tab shows on its badge.
//
// A body is shown by its tab; showing it makes it the menu's active body, which sets the panel presets
// it allows.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/menu/i_miss_note_notifier.h"

namespace Gameplay {
class Building;
}

namespace UI::Menu {

class Menu;

class MenuBody : public engine::Component, public Common::UI::IMissNoteNotifier {
public:
    static constexpr float scrollBarFadeTime = 1.0f;

    // --- set with the body's template
    std::vector<engine::Ref<engine::SceneObject>> separationLines;
    // Optional: the scroll bar whose alpha fades.
    engine::Ref<engine::ui::Graphic> scrollBarView;
    // Optional: an inactive line kept outside rowsPlace, copied for every separator.
    engine::Ref<engine::SceneObject> separationLineTemplate;
    // The parent of the rows and of the separator lines.
    engine::Ref<engine::SceneObject> rowsPlace;

    Menu* GetMenu() const;
    const std::vector<int>& AllowedResizerPresets() const { return allowedResizerPresets_; }
    void SetAllowedResizerPresets(std::vector<int> presets) { allowedResizerPresets_ = std::move(presets); }
    engine::Event<int>& OnMissedActionsCountChanged() override { return onMissedActionsCountChanged_; }
    // The count last published to the badge.
    int InteractablesCount() const { return interactablesCount_; }

    virtual void CheckInteractables() {}
    virtual void Sort() {}
    // Makes the rows for a building (none: no rows).
    virtual void Refill(Gameplay::Building* building) = 0;
    // After a refill and after the panel was resized.
    virtual void OnLayoutChanged() {}

    void Init(Menu& menu, const std::string& name);
    void Init(Menu& menu, const std::string& name, std::vector<int> allowedResizerPresets);
    void SetBuilding(Gameplay::Building* building) {
        Refill(building);
        Sort();
    }
    // Destroys the lines and makes `count` new ones under rowsPlace (when there is a line template).
    void RefillSeparators(int count);
    // Shows or hides every child of rowsPlace, rows and lines alike.
    void SetRowsVisible(bool visible);
    // Keeps the scroll bar visible for another second (the list is moving).
    void ShowScroll();
    bool IsScrollShowing() const { return static_cast<bool>(hideScrollRoutine_); }
    // Line i goes between rows i and i + 1.
    void UpdateItemsSeparations();

    // Orders the rows of type Row under `parent` by `comparison` (less-than) and gives each the sibling
    // position of its index. An empty `cached` list is filled with the rows under `parent` first.
    template <class Row, class Comparison>
    static void Sort(engine::SceneObject& parent, Comparison comparison, std::vector<Row*>& cached);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The badge rule of every list of buyable rows: while a buy button is held the count may only go
    // down, so the badge does not flicker up while money is being spent.
    void PublishInteractables(int count);
    // Takes a row out of the list at once (it is destroyed at the end of the frame).
    static void DestroyRow(engine::SceneObject& row);

private:
    engine::Routine HideScrollRoutine();

    engine::Ref<Menu> menu_;
    std::vector<int> allowedResizerPresets_{0};
    engine::Event<int> onMissedActionsCountChanged_;
    int interactablesCount_ = 0;
    double hideScrollTime_ = 0;
    engine::RoutineHandle hideScrollRoutine_;
};

template <class Row, class Comparison>
void MenuBody::Sort(engine::SceneObject& parent, Comparison comparison, std::vector<Row*>& cached) {
    if (cached.empty()) {
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            if (Row* row = parent.Child(i)->GetComponent<Row>()) cached.push_back(row);
    }
    std::sort(cached.begin(), cached.end(), comparison);
    for (size_t i = 0; i < cached.size(); ++i) cached[i]->Owner().SetSiblingIndex(i);
    // A new order of children is nothing the rectangle sees by itself.
    if (auto* rect = parent.GetComponent<engine::ui::RectTransform>()) rect->MarkDirty();
}

}  // namespace UI::Menu
