#pragma once
// The few pieces every screen of the game is built from in code: the reference screen the UI is authored
// for, rectangles placed by their centre, rounded panels and centred labels. Sizes are canvas units of the
// reference screen; y up.

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Common::UiKit {

// The portrait phone screen the game's screens are authored for.
inline const glm::vec2 referenceResolution{540, 960};
// The least room, in canvas units, that every canvas gets: upright, a phone's width and the height of its
// bars, a minimised menu and some of the 3D view; wide (screens at least `landscapeAspect` as wide as
// they are tall), a menu of a phone's width beside the view. A canvas grows beyond that along the
// screen's longer side, never shrinks below it, and scales with the screen's pixels (so a high-DPI
// screen shows the same layout, sharper).
inline const glm::vec2 portraitMinimum{540, 720};
inline const glm::vec2 landscapeMinimum{1024, 576};
inline constexpr float landscapeAspect = 1.2f;

// Gives a root canvas the game's scaling (above).
void UseGameScale(engine::ui::CanvasScaler& scaler);
// A root canvas drawn at `order`, scaled like every other.
engine::ui::Canvas& MakeRootCanvas(engine::SceneObject& object, int order);
// Whether a screen of that many pixels is laid out wide: the menu beside the view, not under it.
bool IsLandscape(glm::vec2 screenSize);
// The smallest size any shipped text may shrink to, for a text authored at `fontSize`.
float MinFontSizeFor(float fontSize);

// A child of `size`, centred on its parent and moved by `shift`.
engine::ui::RectTransform& Centered(const std::string& name, engine::SceneObject* parent, glm::vec2 size,
                                    glm::vec2 shift = {0, 0});
// A child anchored at a point of its parent (fractions), its centre shifted from there.
engine::ui::RectTransform& At(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 shift = {0, 0});
// A rounded rectangle of `color` filling `rect`.
engine::ui::Image* Rounded(engine::ui::RectTransform& rect, engine::Color color, float radius);
// A centred text of that size and colour filling `rect`; it shrinks to fit it (MinFontSizeFor).
engine::ui::Text* CentredText(engine::ui::RectTransform& rect, float fontSize, engine::Color color);

}  // namespace Common::UiKit
