#pragma once
// Where the built part of a building shows on screen: the boxes of what its pieces show, corner by
// corner through a camera, as the pixels (y up) they cover.

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "gameplay/building.h"

namespace testing_support {

// Empty (zero size at the origin) when nothing is built or a corner lies behind the camera.
inline engine::ui::Rect BuiltOnScreen(const Gameplay::Building& building, const engine::Camera& camera) {
    std::vector<Gameplay::Box> boxes;
    building.GetPieceBounds(boxes, true);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Gameplay::Box& box : boxes)
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p(corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                              corner & 4 ? box.Max().z : box.Min().z);
            const glm::vec3 s = camera.WorldToScreenPoint(p);
            if (s.z <= 0) return {};
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
    if (boxes.empty()) return {};
    return engine::ui::Rect::FromMinMax(lo, hi);
}

}  // namespace testing_support
