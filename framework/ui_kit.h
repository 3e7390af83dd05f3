#pragma once
// The few pieces every screen of the game is built from in code: the reference screen the UI is authored
// for, rectangles placed by their centre, rounded panels and centred labels. Sizes are canvas units of the
// reference screen; y up.

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Common::UiKit {

// The portrait phone screen every canvas is authored for and scaled from.
inline const glm::vec2 referenceResolution{540, 960};

// A child of `size`, centred on its parent and moved by `shift`.
engine::ui::RectTransform& Centered(const std::string& name, engine::SceneObject* parent, glm::vec2 size,
                                    glm::vec2 shift = {0, 0});
// A child anchored at a point of its parent (fractions), its centre shifted from there.
engine::ui::RectTransform& At(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 shift = {0, 0});
// A rounded rectangle of `color` filling `rect`.
engine::ui::Image* Rounded(engine::ui::RectTransform& rect, engine::Color color, float radius);
// A centred text of that size and colour filling `rect`.
engine::ui::Text* CentredText(engine::ui::RectTransform& rect, float fontSize, engine::Color color);

}  // namespace Common::UiKit
