/*
 * Both queries walk from an object up its parents and skip disabled groups; one with
 * ignoreParentGroups ends the walk after its own setting has counted. Groups and masks link
 * themselves to their rectangle while enabled.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        // A group of 0.5 inside another of 0.5 leaves 0.25.
        alpha *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return alpha;
}

void CanvasGroup::OnEnable() {
    RectTransform::Of(Owner()).group = this;
}

void CanvasGroup::OnDisable() {
    // The link is cleared only if it still points here, so another group that has since taken the
    // slot keeps it.
    if (auto* rect = Owner().GetComponent<RectTransform>(); rect && rect->group == this) rect->group = nullptr;
}

void RectMask::OnEnable() {
    RectTransform& rect = RectTransform::Of(Owner());
    rect.mask = this;
    rect.MarkDirty();
}

void RectMask::OnDisable() {
    if (auto* rect = Owner().GetComponent<RectTransform>(); rect && rect->mask == this) rect->mask = nullptr;
}

}  // namespace engine::ui
