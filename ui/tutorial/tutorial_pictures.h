#pragma once
// The tutorial's pictures, painted once at start-up: "hand" (the pointing hand, fingertip at the top
// middle), "tower" (the first landmark), "bricks" (building), "loop" (a ring of arrows going round).
// Unknown names get the tower.

#include <string_view>

#include "engine/ui/image.h"

namespace UI::Tutorial {

engine::ui::TextureId TutorialPicture(std::string_view name);
// Shows the picture on image, untinted.
void ApplyPicture(engine::ui::Image& image, std::string_view name);

}  // namespace UI::Tutorial
