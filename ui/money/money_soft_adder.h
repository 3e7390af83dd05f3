#pragma once
// A tap on the building pays the tap increment, doubled inside the combo window of quick taps, and
// bursts into coins with a label of the amount; the first doubled tap of a cycle shows "x2".

#include <string_view>

#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "ui/money/tap_combo.h"

namespace UI {

class MoneySoftAdder : public engine::Cloneable<MoneySoftAdder>, public engine::ui::IPointerClickHandler {
public:
    TapCombo combo;

    // One tap at a screen position in pixels. Returns the soft money paid.
    double Add(glm::vec2 screenPosition);
    void OnPointerClick(engine::ui::PointerEventData& data) override;

protected:
    void OnEnable() override { combo.Reset(); }
};

}  // namespace UI
