#pragma once
// A TrueType font in one texture of signed distances (one byte per texel, 128 on the outline), so that
// one atlas draws crisp text at every pixel height the UI asks for. Code points: printable ASCII
// (32-126), Latin-1 (U+00A0-U+00FF), Cyrillic (U+0400-U+04FF) and common typographic marks (dashes,
// quotes, ellipsis, currency, numero). Others draw as '?'. Every glyph's place in the atlas is set when
// the font loads, but only printable ASCII is drawn into it then: the others are drawn when a text first
// lays them out (most runs show few of them, and drawing them all was most of the start-up), and the
// atlas's Version() grows, so that its texture is uploaded again.
//
// No OpenGL here: the renderer uploads AtlasPixels(); layout and measuring work headless too.

#include <glm/glm.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/text/text_run.h"

namespace engine::text {

// One glyph to draw: a rectangle in pixels (y down) and its part of the atlas.
struct GlyphQuad {
    glm::vec2 min, max;      // top-left, bottom-right
    glm::vec2 uvMin, uvMax;  // atlas coordinates, 0..1
};

class FontAtlas {
public:
    static constexpr float BakePixelHeight = 48;  // glyphs are baked at this size and scaled
    static constexpr int Spread = 6;              // texels of distance kept on each side of the outline
    static constexpr int AtlasWidth = 1024;
    static constexpr int MaxAtlasHeight = 4096;
    // A glyph's distance field may be at most this many texels wide and high: four lines of text.
    static constexpr int MaxGlyphPixels = 4 * static_cast<int>(BakePixelHeight) + 2 * Spread;
    // Texels times outline vertices over all baked glyphs, at most (see BakeWork): about six times what
    // DejaVu Sans takes, whose bake is a few tenths of a second of one core.
    static constexpr std::uint64_t MaxBakeWork = std::uint64_t{1} << 27;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;

    // Reads and bakes one font file; false, with the reason, when it is not a usable TrueType font: not a
    // regular file, larger than 64 MB, damaged (see FontFileCheck), without Latin letters, or with glyphs
    // too large or too complex to bake in a bounded time.
    bool Load(const std::filesystem::path& file, std::string* error);
    // The same for a font already in memory; `name` is what messages call it.
    bool LoadFromBytes(std::string_view bytes, const std::string& name, std::string* error);
    // The first usable font of: `overridePath` (empty: $LANDMARKS_FONT), DejaVu Sans, any .ttf under
    // /usr/share/fonts, preferring fonts with Cyrillic letters. A bad override is logged and skipped.
    bool LoadSystemFont(const std::string& overridePath, std::string* error);
    // The first usable font of `candidates`, preferring one with Cyrillic letters. Each candidate that
    // cannot be used is skipped with one warning (one that is sound but has no Latin letters, with a note).
    bool LoadFirstUsable(const std::vector<std::filesystem::path>& candidates, std::string* error);

    bool IsLoaded() const { return loaded_; }
    // What baking the distance fields took: the texels of every field times its outline's vertices.
    std::uint64_t BakeWork() const { return bakeWork_; }
    const std::filesystem::path& Path() const { return path_; }
    glm::ivec2 AtlasSize() const { return atlasSize_; }
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }  // rows top to bottom
    // Grows whenever glyphs are drawn into the atlas.
    std::uint64_t Version() const { return version_; }
    // Draws every glyph not drawn yet (what a lazily filled atlas ends up as).
    void DrawAllGlyphs() const;
    bool HasGlyph(char32_t codePoint) const { return glyphs_.count(codePoint) > 0; }

    // Distance between the tops of two lines of text at this pixel height.
    float LineHeight(float pixelHeight) const;
    // Width of the widest line ('\n' separates lines).
    float MeasureWidth(std::string_view utf8, float pixelHeight) const;
    // Distance from the top of a line to its baseline.
    float Ascent(float pixelHeight) const { return ascent_ * (pixelHeight / BakePixelHeight); }
    // Appends the glyph quads of `text` (y down), placed as TextRun describes; each line is aligned on
    // its own.
    void Layout(const TextRun& text, std::vector<GlyphQuad>& out) const;

private:
    struct Glyph {
        int index = 0;           // glyph index in the font, for kerning
        glm::vec2 offset{0, 0};  // from the pen on the baseline to the bitmap's top-left, baked pixels
        glm::vec2 size{0, 0};    // bitmap size, baked pixels
        glm::vec2 uvMin{0, 0}, uvMax{0, 0};
        float advance = 0;  // baked pixels
        int asciiSlot = -1;  // code point - 32 for printable ASCII, for the kerning table
        char32_t codePoint = 0;
        glm::ivec2 place{0, 0}, room{0, 0};  // its part of the atlas, texels, kept from the start
        bool drawn = false;                  // its distance field is in the atlas
    };
    static constexpr size_t AsciiCount = 95;
    struct Font;  // the parsed font file
    struct PendingGlyph {
        char32_t codePoint = 0;
        int index = 0;
        int width = 0, height = 0;
        glm::ivec2 offset{0, 0};
        std::vector<std::uint8_t> pixels;
    };

    bool Parse(const std::filesystem::path& file, std::string* error);
    bool ParseBytes(std::string_view bytes, const std::string& name, std::string* error);
    bool HasCyrillic() const;
    bool PlanGlyphs(std::vector<PendingGlyph>& pending, std::string* error);
    void RenderGlyphs(std::vector<PendingGlyph>& pending) const;
    // Lays out every planned glyph's room in the atlas; false when they do not fit.
    bool PlaceGlyphs(std::string* error);
    // Copies rendered fields into their rooms.
    void Store(const std::vector<PendingGlyph>& rendered) const;
    // The glyph with its field in the atlas (drawn now if it was not).
    const Glyph& Drawn(const Glyph& glyph) const;
    bool Bake(std::string* error);
    const Glyph* Find(char32_t codePoint) const;
    float LineWidth(std::string_view line, float scale) const;
    // Calls visit(glyph, pen) for each drawable glyph of one line, pen being the offset from the line's
    // start (kerning included) at which the glyph sits; returns the line's width.
    template <class Visit>
    float WalkLine(std::string_view line, float scale, Visit&& visit) const;
    float Kerning(const Glyph& previous, const Glyph& next) const;

    std::unique_ptr<Font> font_;
    bool loaded_ = false;
    bool unsuitable_ = false;  // the last parse failed on a sound font that lacks Latin letters
    // The glyph table, the atlas and its version fill in as texts first show glyphs (see the top).
    mutable std::uint64_t bakeWork_ = 0;
    mutable std::uint64_t version_ = 0;
    std::filesystem::path path_;
    float ascent_ = 0, lineGap_ = 0, descent_ = 0;  // baked pixels (descent negative)
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    glm::ivec2 atlasSize_{0, 0};
    mutable std::vector<std::uint8_t> atlas_;
    std::vector<float> asciiKerning_;  // AsciiCount × AsciiCount, baked pixels
    std::array<int16_t, 128> asciiGlyphs_{};  // code point → index in asciiTable_, -1: none
    std::vector<Glyph> asciiTable_;
};

}  // namespace engine::text
