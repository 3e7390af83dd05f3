/*
 * Gives a hint's canvas its own sorting order, one above that of the outermost canvas among its
 * ancestors.
 */
#include "ui/tutorial/hint_canvas.h"

#include "engine/ui/canvas.h"

namespace UI::Tutorial {

void RaiseAboveRootCanvas(engine::SceneObject& hint) {
    auto* canvas = hint.GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    // Overwritten at each canvas on the way up, so the topmost wins; with none the order becomes
    // 1.
    engine::ui::Canvas* root = nullptr;
    for (engine::SceneObject* o = hint.Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<engine::ui::Canvas>()) root = c;
    canvas->SetSortingOrder((root ? root->SortingOrder() : 0) + 1);
}

}  // namespace UI::Tutorial
