#pragma once
// Moves an element out of the display's cut-outs (a camera notch over a corner of the screen) when it
// is shown: the shortest way among the allowed directions, without changing its size.

#include "engine/component.h"
#include "engine/ui/rect.h"
#include "ui/widgets/layout_math.h"

namespace Common::UI {

class RectTransformNotchAdapter : public engine::Cloneable<RectTransformNotchAdapter> {
public:
    using ShiftDirection = Common::UI::ShiftDirection;

    int directions = Left | Right | Down | Up;

    void CheckNotches();
    // The first cut-out that overlaps the element, in the element's local coordinates.
    bool IsInNotch(engine::ui::Rect& localSpaceCutout) const;
    // The shift that takes the element out of the cut-out (zero when nothing is allowed).
    glm::vec2 FindBestPosition(const engine::ui::Rect& exceptRect) const;

protected:
    void OnEnable() override { CheckNotches(); }
};

}  // namespace Common::UI
