#pragma once
// A tap on the building pays the tap increment, doubled inside the combo window of quick taps, and
// bursts into coins with a label of the amount; the first doubled tap of a cycle shows "x2".
//
// The scene binds Add to the building view's OnTap, which is raised only for a quick touch that did not
// move: a drag across the view or a finger held still pays nothing.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "ui/money/tap_combo.h"

namespace UI {

class MoneySoftAdder : public engine::Cloneable<MoneySoftAdder> {
public:
    TapCombo combo;

    // One tap at a screen position in pixels. Returns the soft money paid.
    double Add(glm::vec2 screenPosition);

protected:
    void OnEnable() override { combo.Reset(); }
};

}  // namespace UI
