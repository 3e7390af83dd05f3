/*
 * Loads the UI font on first request and keeps atlas and texture in one static state that both
 * getters share. When loading fails, the texture stays WhiteTexture.
 */
#include "engine/ui/fonts.h"

#include "engine/log.h"
#include "engine/ui/textures.h"

namespace engine::ui {
namespace {

struct FontState {
    std::string overridePath;
    bool tried = false;
    text::FontAtlas atlas;
    TextureId texture = WhiteTexture;
};

FontState& State() {
    static FontState state;
    return state;
}

}  // namespace

void Fonts::SetOverride(std::string path) { State().overridePath = std::move(path); }

const text::FontAtlas& Fonts::Default() {
    FontState& s = State();
    if (!s.tried) {
        // Set before loading, so a failure is neither retried nor logged again on later calls.
        s.tried = true;
        std::string reason;
        if (!s.atlas.LoadSystemFont(s.overridePath, &reason)) {
            Log::Error("Texts will not be drawn: " + reason);
        } else {
            Log::Info("UI font: " + s.atlas.Path().string());
            s.texture = Textures::Create(s.atlas.AtlasSize(), 1, s.atlas.AtlasPixels());
        }
    }
    return s.atlas;
}

TextureId Fonts::AtlasTexture() {
    // Called for its effect: the texture id is only set by the first load.
    Default();
    return State().texture;
}

}  // namespace engine::ui
