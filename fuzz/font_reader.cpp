// Arbitrary bytes as a font file (the player's own fonts and fontconfig's offers go through the same
// reader): the file check and stb_truetype behind it must never read outside the bytes, and a font that
// is accepted must bake within the bounded work and lay out text, kerning included.
//
// Seed it with a real font to reach past the first checks:
//     build-fuzz/fuzz/fuzz_font_reader -max_len=1048576 corpus/ /usr/share/fonts/truetype/dejavu/

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::text::FontAtlas;
    FontAtlas atlas;
    std::string error;
    if (!atlas.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ttf", &error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (atlas.BakeWork() > FontAtlas::MaxBakeWork) std::abort();
    std::vector<engine::text::GlyphQuad> quads;
    atlas.Layout(engine::text::TextRun{"AVAV To. Привет, Жёлтый «Ё» — №1", {0, 0}, 32, engine::text::TextAlign::Right}, quads);
    atlas.MeasureWidth("Wave\nЖЖЖ", 17);
    return 0;
}
