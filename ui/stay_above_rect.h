#pragma once
// Keeps its own rectangle's bottom edge on the top edge of another rectangle (on any canvas), so an
// area can end where a panel that changes height begins: the gameplay camera frames the building in
// the part of the screen the menu panel leaves free.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace UI {

class StayAboveRect : public engine::Cloneable<StayAboveRect> {
public:
    // The rectangle to stay above; while it is missing or hidden the area reaches its parent's bottom.
    engine::Ref<engine::ui::RectTransform> below;

    // Moves the bottom edge now (the frame's own update does it after every layout).
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void OnLateFrame() override { Follow(); }
};

}  // namespace UI
