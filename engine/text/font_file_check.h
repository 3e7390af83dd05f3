#pragma once
// Checks a TrueType font file before stb_truetype reads it. stb_truetype trusts every offset, length and
// count in the file, so a damaged font (a truncated download, a broken file among the player's own
// fonts) would make it read far outside the file, loop through a composite glyph that contains itself,
// or build outlines of any size. This check walks exactly the parts of the file that stb_truetype reads
// for the atlas (the table directory, head, hhea, maxp, hmtx, the Unicode character map it picks, loca,
// every glyph outline, and the kerning it looks up in kern or GPOS) and accepts the file only when each
// of those reads lies inside the file and every count is sane.
//
// Fonts with CFF outlines ("OTTO") are refused: the distance fields of the atlas cannot be made from
// their cubic curves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// What the atlas needs to know about a font that passed the check.
struct CheckedFont {
    int numGlyphs = 0;
    // By glyph: the most outline vertices stb_truetype can make of it (components of composite glyphs
    // included). It bounds the work of the glyph's distance field.
    std::vector<std::uint32_t> vertexBound;
    // By glyph: the outline's box in font units (xMin, yMin, xMax, yMax); all 0 for an empty glyph.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::vector<Box> boxes;
};

class FontFileCheck {
public:
    // The most vertices one glyph may have, components included: far beyond any real glyph.
    static constexpr std::uint32_t MaxGlyphVertices = 1u << 16;
    // Composite glyphs nest components at most this deep (stb_truetype follows them by recursion).
    static constexpr int MaxCompositeDepth = 16;

    // False, with the reason, when the bytes are not a TrueType font that stb_truetype can read safely.
    static bool Check(std::string_view file, CheckedFont& out, std::string& reason);
};

}  // namespace engine::text
