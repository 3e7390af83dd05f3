/*
 * Computes how far the other rectangle's top reaches above the parent's bottom edge and uses that
 * as this rectangle's lower offset.
 */
#include "ui/stay_above_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace UI {

void StayAboveRect::Follow() {
    engine::ui::RectTransform& self = engine::ui::RectTransform::Of(Owner());
    engine::ui::RectTransform* parent = self.ParentRect();
    if (!parent) return;
    float bottom = 0;
    engine::ui::RectTransform* other = below.Get();
    if (other && other->Owner().ActiveInHierarchy()) {
        glm::vec3 corners[4];
        other->GetWorldCorners(corners);
        float top = parent->ScreenToLocal(glm::vec2(corners[0])).y;
        // The highest of the four corners is taken, so a turned rectangle is cleared as well.
        for (const glm::vec3& c : corners) top = std::max(top, parent->ScreenToLocal(glm::vec2(c)).y);
        const engine::ui::Rect area = parent->GetRect();
        // With a parent from -480 to 480 and a top at -280 this gives 200; a top outside the
        // parent ends at 0 or the full height.
        bottom = std::clamp(top - area.min.y, 0.0f, area.size.y);
    }
    // Half a pixel of slack: a settled panel must not make the camera refit every frame.
    if (std::abs(self.OffsetMin().y - bottom) > 0.5f) self.SetOffsetMin({self.OffsetMin().x, bottom});
}

}  // namespace UI
