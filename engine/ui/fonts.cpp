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
    std::uint64_t uploadedVersion = 0;  // of the atlas, in the texture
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
        s.tried = true;
        std::string reason;
        if (!s.atlas.LoadSystemFont(s.overridePath, &reason)) {
            Log::Error("Texts will not be drawn: " + reason);
        } else {
            Log::Info("UI font: " + s.atlas.Path().string());
            s.texture = Textures::Create(s.atlas.AtlasSize(), 1, s.atlas.AtlasPixels());
            s.uploadedVersion = s.atlas.Version();
        }
    }
    return s.atlas;
}

TextureId Fonts::AtlasTexture() {
    Default();
    FontState& s = State();
    // Glyphs drawn into the atlas since (texts showing them for the first time) go to the texture.
    if (s.atlas.IsLoaded() && s.atlas.Version() != s.uploadedVersion) {
        Textures::Update(s.texture, s.atlas.AtlasPixels());
        s.uploadedVersion = s.atlas.Version();
    }
    return s.texture;
}

}  // namespace engine::ui
