#pragma once
// Settings for a whole subtree of UI: its alpha multiplies every graphic below, `interactable` false
// makes every widget below non-interactable, `blocksRaycasts` false lets taps pass through it.

#include "engine/component.h"

namespace engine::ui {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up do not count below this one.
    bool ignoreParentGroups = false;

    // Whether widgets on `object` may react: no group on the way up says otherwise.
    static bool AllowsInteraction(const SceneObject& object);
    // The product of the alphas of the groups on the way up.
    static float AlphaAt(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
