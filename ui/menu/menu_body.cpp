/*
 * Shared behaviour of the menu's lists: tying a body to its menu and resizer, placing separator
 * lines, fading the scroll bar and publishing the action count. Init must come before the body is
 * shown, since OnEnable reports to the menu stored there. Derived bodies make the rows, then call
 * RefillSeparators for the lines and UpdateItemsSeparations once the rows are in order.
 */
#include "ui/menu/menu_body.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"
#include "ui/menu/menu.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI::Menu {

Menu* MenuBody::GetMenu() const { return menu_.Get(); }

void MenuBody::Init(Menu& menu, const std::string& name) {
    menu_ = &menu;
    Owner().SetName(name);
    if (ResizeControllers::RectResizer* resizer = menu.ResizeController()) {
        // While the panel changes size every row shows; the body picks its rows again once it has settled.
        resizer->OnResizeStart.Add(this, [this] { SetRowsVisible(true); });
        resizer->OnResizeFinish.Add(this, [this] { OnLayoutChanged(); });
    }
}

void MenuBody::Init(Menu& menu, const std::string& name, std::vector<int> allowedResizerPresets) {
    allowedResizerPresets_ = std::move(allowedResizerPresets);
    Init(menu, name);
}

// The old lines leave rowsPlace at once through DestroyRow, so they do not disturb the sibling
// positions set later in the same frame.
void MenuBody::RefillSeparators(int count) {
    engine::Engine& e = engine::Current();
    for (auto& line : separationLines)
        if (engine::SceneObject* o = line.Get()) DestroyRow(*o);
    separationLines.clear();
    engine::SceneObject* line = separationLineTemplate.Get();
    engine::SceneObject* place = rowsPlace.Get();
    if (!line || !place) return;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = e.Instantiate(*line, place);
        copy->SetActive(true);
        separationLines.emplace_back(copy);
    }
}

void MenuBody::SetRowsVisible(bool visible) {
    engine::SceneObject* place = rowsPlace.Get();
    if (!place) return;
    for (size_t i = 0; i < place->ChildCount(); ++i) place->Child(i)->SetActive(visible);
}

// Expects the rows first and in order, with the lines after them. Going upwards, each line lands
// behind its row: A B C L0 L1 becomes A L0 B C L1 and then A L0 B L1 C.
void MenuBody::UpdateItemsSeparations() {
    for (size_t i = 0; i < separationLines.size(); ++i)
        if (engine::SceneObject* line = separationLines[i].Get()) line->SetSiblingIndex(2 * i + 1);
    if (engine::SceneObject* place = rowsPlace.Get())
        if (auto* rect = place->GetComponent<engine::ui::RectTransform>()) rect->MarkDirty();
}

void MenuBody::ShowScroll() {
    if (!scrollBarView) return;
    // A running routine only gets a later deadline; a second one would change the alpha twice per
    // frame.
    if (hideScrollRoutine_) {
        hideScrollTime_ = engine::Time::SceneTime() + scrollBarFadeTime;
        return;
    }
    if (IsActiveAndEnabled()) hideScrollRoutine_ = StartRoutine(HideScrollRoutine());
}

engine::Routine MenuBody::HideScrollRoutine() {
    hideScrollTime_ = engine::Time::SceneTime() + scrollBarFadeTime;
    while (true) {
        engine::ui::Graphic* bar = scrollBarView.Get();
        if (!bar) break;
        const float dt = static_cast<float>(engine::Time::FrameTime());
        const bool showing = engine::Time::SceneTime() < hideScrollTime_;
        // Alpha moves by one per second, so a full fade takes a second each way. A bar still
        // fading out turns back from its present alpha when the deadline is moved.
        bar->color.a = std::clamp(bar->color.a + (showing ? dt : -dt), 0.0f, 1.0f);
        if (!showing && bar->color.a <= 0.000001f) break;
        co_await engine::NextFrame();
    }
    hideScrollRoutine_ = {};
}

void MenuBody::OnEnable() {
    if (Menu* m = menu_.Get()) m->SetActiveMenuBody(this);
}

void MenuBody::OnDisable() {
    hideScrollRoutine_.Stop();
    // The handle must be emptied too, or ShowScroll would take the stopped routine for a running
    // one and the bar would not appear again.
    hideScrollRoutine_ = {};
    if (engine::ui::Graphic* bar = scrollBarView.Get()) bar->color.a = 0;
}

void MenuBody::PublishInteractables(int count) {
    const Menu* m = menu_.Get();
    // While busy, only a lower count passes: from 3, a 4 is dropped and a 2 is published, after
    // which a 3 is dropped as well. The dropped value is not stored, so the count must be
    // published again after the release.
    if (m && m->IsUIBusy() && count >= interactablesCount_) return;
    interactablesCount_ = count;
    onMissedActionsCountChanged_.Raise(count);
}

void MenuBody::DestroyRow(engine::SceneObject& row) {
    // Out of the list now, so that nothing walking the list meets it before it is gone.
    row.SetActive(false);
    row.SetParent(nullptr);
    engine::Current().Destroy(&row);
}

}  // namespace UI::Menu
