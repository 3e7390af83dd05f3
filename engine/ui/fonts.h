#pragma once
// The UI's font: one glyph atlas for the whole process, baked on first use from the override path (a
// setting, else $LANDMARKS_FONT) or a system font, and registered as a texture. Texts measure and lay
// out with it headless as well as in the window.

#include <string>

#include "engine/text/font_atlas.h"
#include "engine/ui/ui_vertex.h"

namespace engine::ui {

class Fonts {
public:
    // Must be called before the first text asks for the font to have an effect.
    static void SetOverride(std::string path);
    // The font, baked on first call; IsLoaded() is false when no usable font was found (logged once).
    static const text::FontAtlas& Default();
    static TextureId AtlasTexture();
};

}  // namespace engine::ui
