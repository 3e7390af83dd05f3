#include "engine/text/font_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "engine/log.h"
#include "engine/regular_file.h"
#include "engine/text/font_file_check.h"
#include "engine/text/font_files.h"
#include "engine/text/utf8.h"

// The implementation stays private to this file, so no other part of the program can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::text {

struct FontAtlas::Font {
    // stb_truetype reads from it for as long as the font is used. Exactly the file's size, so that a
    // read past its end is caught by the address sanitizer rather than hidden in spare capacity.
    std::vector<unsigned char> data;
    CheckedFont checked;
    stbtt_fontinfo info{};
    float bakeScale = 0;  // font units to baked pixels

    // The glyph of a code point; 0 (none) for an index the font does not have, which a damaged
    // character map can give.
    int GlyphIndex(char32_t codePoint) const {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
        return index > 0 && index < checked.numGlyphs ? index : 0;
    }
};

namespace {

// Printable ASCII, Latin-1 (non-breaking space, « », accented letters), Cyrillic, and the typographic
// marks that Russian and English texts use: dashes, quotes, bullet, ellipsis, euro, numero, rouble.
constexpr char32_t BakedRanges[][2] = {{32, 126},         {0xA0, 0xFF},     {0x400, 0x4FF},   {0x2013, 0x2014},
                                       {0x2018, 0x201A},  {0x201C, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026},
                                       {0x20AC, 0x20AC},  {0x20BD, 0x20BD}, {0x2116, 0x2116}};
constexpr char32_t Fallback = '?';
constexpr size_t MaxFontFileBytes = size_t{64} << 20;

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A file name in quotes, for messages.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// Gives 1 for values up to 1, and a power of two is returned unchanged: 561 gives 1024, 512 gives
// 512.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

bool FontAtlas::Load(const std::filesystem::path& file, std::string* error) {
    return Parse(file, error) && Bake(error);
}

bool FontAtlas::LoadFromBytes(std::string_view bytes, const std::string& name, std::string* error) {
    return ParseBytes(bytes, name, error) && Bake(error);
}

bool FontAtlas::LoadSystemFont(const std::string& overridePath, std::string* error) {
    std::string reason;
    const std::string chosen = FontOverride(overridePath);
    if (!chosen.empty()) {
        if (Load(chosen, &reason)) return true;
        Log::Warning("Font \"" + chosen + "\" cannot be used (" + reason + "); using a system font instead");
    }
    return LoadFirstUsable(FontCandidates(), error);
}

// Every candidate that cannot be used says why, once, and the next one is tried.
bool FontAtlas::LoadFirstUsable(const std::vector<std::filesystem::path>& candidates, std::string* error) {
    std::string reason;
    const auto skipped = [&](const std::filesystem::path& path) {
        Log::Warning("Font " + Quoted(path) + " cannot be used (" + reason + "); trying the next one");
    };
    // The game is translated into Russian: a font with Cyrillic letters first, any usable one after.
    std::vector<std::filesystem::path> withoutCyrillic;
    for (const auto& path : candidates) {
        if (!Parse(path, &reason)) {
            if (unsuitable_) Log::Info("Font " + Quoted(path) + " is not used: " + reason);
            else skipped(path);
        } else if (!HasCyrillic()) {
            withoutCyrillic.push_back(path);
        } else if (Bake(&reason)) {
            return true;
        } else {
            skipped(path);
        }
    }
    for (const auto& path : withoutCyrillic) {
        if (Load(path, &reason)) {
            Log::Warning("Font " + Quoted(path) + " has no Cyrillic letters; Russian text will show as '?'");
            return true;
        }
        skipped(path);
    }
    *this = FontAtlas();
    return Fail(error, "no usable TrueType font found under /usr/share/fonts (install fonts-dejavu-core, or set " +
                           std::string(FontEnvironmentVariable) + " to a .ttf file)");
}

bool FontAtlas::Parse(const std::filesystem::path& file, std::string* error) {
    *this = FontAtlas();
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFile(file, MaxFontFileBytes, &reason);
    if (!bytes) return Fail(error, "cannot read " + Quoted(file) + ": " + reason);
    return ParseBytes(*bytes, file.string(), error);
}

bool FontAtlas::ParseBytes(std::string_view bytes, const std::string& name, std::string* error) {
    *this = FontAtlas();
    auto font = std::make_unique<Font>();
    font->data.assign(bytes.begin(), bytes.end());
    std::string reason;
    // stb_truetype reads the file only once every offset and count in it was checked.
    if (!FontFileCheck::Check(bytes, font->checked, reason))
        return Fail(error, Quoted(name) + " is not a usable TrueType font: " + reason);
    const unsigned char* data = font->data.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, data, offset))
        return Fail(error, Quoted(name) + " is not a TrueType font");
    if (font->GlyphIndex('A') == 0 || font->GlyphIndex(Fallback) == 0) {
        unsuitable_ = true;
        return Fail(error, Quoted(name) + " has no Latin letters");
    }
    font->bakeScale = stbtt_ScaleForPixelHeight(&font->info, BakePixelHeight);
    font_ = std::move(font);
    path_ = name;
    return true;
}

bool FontAtlas::HasCyrillic() const {
    return font_ && font_->GlyphIndex(0x416) != 0 && font_->GlyphIndex(0x44F) != 0;
}

// Every glyph the font has in the baked ranges, with its advance. False when one of them would be far
// larger than a line of text, or the distance fields would take far more work than a real font's: each
// texel of a field is measured against every vertex of the outline, so the glyph boxes and vertex counts
// that the file check found bound the time the bake takes before it starts.
bool FontAtlas::PlanGlyphs(std::vector<PendingGlyph>& pending, std::string* error) {
    const Font& f = *font_;
    std::uint64_t work = 0;
    for (const auto& range : BakedRanges) {
        for (char32_t cp = range[0]; cp <= range[1]; ++cp) {
            const int index = f.GlyphIndex(cp);
            if (index == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
            Glyph& glyph = glyphs_[cp];
            glyph = Glyph{index, {0, 0}, {0, 0}, {0, 0}, {0, 0}, advance * f.bakeScale};
            glyph.codePoint = cp;
            pending.push_back(PendingGlyph{cp, index, 0, 0, {0, 0}, {}});
            // The field's box as stb_truetype computes it: the outline's box in pixels and the spread.
            const CheckedFont::Box& box = f.checked.boxes[static_cast<size_t>(index)];
            const auto pixels = [&](int low, int high) {
                return static_cast<std::int64_t>(std::ceil(high * f.bakeScale)) -
                       static_cast<std::int64_t>(std::floor(low * f.bakeScale)) + 2 * Spread;
            };
            const std::int64_t width = pixels(box.x0, box.x1), height = pixels(box.y0, box.y1);
            if (width > MaxGlyphPixels || height > MaxGlyphPixels)
                return Fail(error, Quoted(path_) + ": glyph of U+" + std::to_string(cp) + " is far larger than a line of text");
            glyph.room = {static_cast<int>(width), static_cast<int>(height)};
            work += static_cast<std::uint64_t>(width * height) * f.checked.vertexBound[static_cast<size_t>(index)];
        }
    }
    if (work > MaxBakeWork)
        return Fail(error, Quoted(path_) + ": its glyph outlines are far too complex to bake (" + std::to_string(work) +
                               " units of work, at most " + std::to_string(MaxBakeWork) + ")");
    return true;
}

// Distance fields of the planned glyphs. They are most of the start-up time, so a few threads share
// them (the font is only read).
void FontAtlas::RenderGlyphs(std::vector<PendingGlyph>& pending) const {
    const Font& f = *font_;
    std::atomic<size_t> next{0};
    std::atomic<std::uint64_t> work{0};
    const auto render = [&] {
        for (size_t i = next++; i < pending.size(); i = next++) {
            PendingGlyph& p = pending[i];
            stbtt_vertex* vertices = nullptr;
            const int vertexCount = stbtt_GetGlyphShape(&f.info, p.index, &vertices);
            stbtt_FreeShape(&f.info, vertices);
            unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, f.bakeScale, p.index, Spread, 128, 128.0f / Spread, &p.width,
                                                   &p.height, &p.offset.x, &p.offset.y);
            if (!sdf) continue;  // nothing to draw, like the space
            if (p.width > 0 && p.height > 0 && p.width <= MaxGlyphPixels && p.height <= MaxGlyphPixels) {
                p.pixels.assign(sdf, sdf + p.width * p.height);
                work += static_cast<std::uint64_t>(p.width * p.height) * static_cast<std::uint64_t>(std::max(vertexCount, 0));
            }
            stbtt_FreeSDF(sdf, nullptr);
        }
    };
    std::vector<std::thread> helpers;
    const auto threads = static_cast<unsigned>(std::clamp(std::min<size_t>(std::thread::hardware_concurrency(), pending.size()), size_t{1}, size_t{4}));
    try {
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(render);
    } catch (const std::system_error&) {
        // fewer helpers, same result
    }
    render();
    for (std::thread& t : helpers) t.join();
    bakeWork_ += work;
}

// Shelves, tallest rooms first, one empty texel between neighbours so filtering never mixes them.
bool FontAtlas::PlaceGlyphs(std::string* error) {
    std::vector<Glyph*> order;
    for (auto& [cp, g] : glyphs_) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        return a->room.y != b->room.y ? a->room.y > b->room.y : a->codePoint < b->codePoint;
    });
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph* g : order) {
        if (x + g->room.x + 1 > AtlasWidth) x = 1, y += rowHeight + 1, rowHeight = 0;
        g->place = {x, y};
        x += g->room.x + 1;
        rowHeight = std::max(rowHeight, g->room.y);
    }
    const int height = NextPowerOfTwo(y + rowHeight + 1);
    if (height > MaxAtlasHeight) return Fail(error, "the glyphs of " + Quoted(path_) + " do not fit in the atlas");
    atlasSize_ = {AtlasWidth, height};
    atlas_.assign(static_cast<size_t>(AtlasWidth) * height, 0);
    return true;
}

void FontAtlas::Store(const std::vector<PendingGlyph>& rendered) const {
    for (const PendingGlyph& p : rendered) {
        Glyph& g = glyphs_[p.codePoint];
        g.drawn = true;
        if (p.pixels.empty()) continue;  // nothing to draw, like the space
        // The field fills the room planned from the glyph's box; never more.
        const glm::ivec2 size = glm::min(glm::ivec2(p.width, p.height), g.room);
        for (int row = 0; row < size.y; ++row)
            std::copy_n(p.pixels.begin() + row * p.width, size.x, atlas_.begin() + (g.place.y + row) * AtlasWidth + g.place.x);
        g.offset = p.offset;
        g.size = size;
        g.uvMin = glm::vec2(g.place) / glm::vec2(atlasSize_);
        g.uvMax = glm::vec2(g.place + size) / glm::vec2(atlasSize_);
    }
    ++version_;
}

const FontAtlas::Glyph& FontAtlas::Drawn(const Glyph& glyph) const {
    if (glyph.drawn) return glyph;
    auto it = glyphs_.find(glyph.codePoint);
    if (it == glyphs_.end()) return glyph;
    std::vector<PendingGlyph> one{PendingGlyph{glyph.codePoint, glyph.index, 0, 0, {0, 0}, {}}};
    RenderGlyphs(one);
    Store(one);
    return it->second;
}

void FontAtlas::DrawAllGlyphs() const {
    if (!loaded_) return;
    std::vector<PendingGlyph> pending;
    for (const auto& [cp, g] : glyphs_)
        if (!g.drawn) pending.push_back(PendingGlyph{cp, g.index, 0, 0, {0, 0}, {}});
    if (pending.empty()) return;
    RenderGlyphs(pending);
    Store(pending);
}

bool FontAtlas::Bake(std::string* error) {
    Font& f = *font_;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &lineGap);
    ascent_ = ascent * f.bakeScale;
    descent_ = descent * f.bakeScale;
    lineGap_ = lineGap * f.bakeScale;

    std::vector<PendingGlyph> pending;
    if (!PlanGlyphs(pending, error) || !PlaceGlyphs(error)) return false;
    // Printable ASCII now (most texts are nothing else, the fallback is among it, and the ASCII table
    // below keeps copies of these glyphs); the rest when a text first shows them.
    std::erase_if(pending, [](const PendingGlyph& p) { return p.codePoint >= 32 + AsciiCount; });
    RenderGlyphs(pending);
    Store(pending);

    // Kerning of printable ASCII pairs, looked up for every glyph of every line laid out: from a table.
    asciiKerning_.assign(AsciiCount * AsciiCount, 0.0f);
    for (char32_t a = 0; a < AsciiCount; ++a)
        for (char32_t b = 0; b < AsciiCount; ++b) {
            auto ga = glyphs_.find(a + 32), gb = glyphs_.find(b + 32);
            if (ga != glyphs_.end() && gb != glyphs_.end())
                asciiKerning_[a * AsciiCount + b] = stbtt_GetGlyphKernAdvance(&f.info, ga->second.index, gb->second.index) * f.bakeScale;
        }
    for (auto& [cp, g] : glyphs_) g.asciiSlot = cp >= 32 && cp < 32 + AsciiCount ? static_cast<int>(cp - 32) : -1;
    // Most texts are ASCII: their glyphs from a table, without hashing (the fallback where one is missing).
    asciiGlyphs_.fill(-1);
    asciiTable_.clear();
    for (char32_t cp = 0; cp < asciiGlyphs_.size(); ++cp) {
        auto it = glyphs_.find(cp == '\t' ? char32_t(' ') : cp);
        if (it == glyphs_.end()) it = glyphs_.find(Fallback);
        if (it == glyphs_.end()) continue;
        asciiGlyphs_[cp] = static_cast<int16_t>(asciiTable_.size());
        asciiTable_.push_back(it->second);
    }
    loaded_ = true;
    return true;
}

// Before a bake asciiGlyphs_ holds zeros and asciiTable_ is empty, so the size test is what makes
// an unloaded atlas return null. The pointer is valid until the atlas is loaded again, assigned or
// destroyed.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codePoint) const {
    if (codePoint < asciiGlyphs_.size()) {
        const int16_t slot = asciiGlyphs_[codePoint];
        return slot < 0 || static_cast<size_t>(slot) >= asciiTable_.size() ? nullptr : &asciiTable_[static_cast<size_t>(slot)];
    }
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.find(Fallback);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::LineHeight(float pixelHeight) const {
    // Descent is negative, so subtracting it adds. As ascent minus descent is 48, a gap of 4 gives
    // (48 + 4) * 0.5 = 26 at 24 pixels.
    return (ascent_ - descent_ + lineGap_) * (pixelHeight / BakePixelHeight);
}

float FontAtlas::Kerning(const Glyph& previous, const Glyph& next) const {
    if (previous.asciiSlot >= 0 && next.asciiSlot >= 0)
        return asciiKerning_[static_cast<size_t>(previous.asciiSlot) * AsciiCount + static_cast<size_t>(next.asciiSlot)];
    // Pairs with a glyph outside printable ASCII are looked up in the font itself, which is why
    // font_ is kept after baking.
    return stbtt_GetGlyphKernAdvance(&font_->info, previous.index, next.index) * font_->bakeScale;
}

template <class Visit>
float FontAtlas::WalkLine(std::string_view line, float scale, Visit&& visit) const {
    float pen = 0;
    const Glyph* previous = nullptr;
    for (size_t i = 0; i < line.size();) {
        const char32_t cp = NextCodePoint(line, i);
        // Skipped without touching previous, so CRLF text measures and kerns like LF text.
        if (cp == '\r') continue;
        const Glyph* g = Find(cp);
        if (!g) continue;
        // Kerning moves the pen before the visit, so the visitor gets the final position and the
        // returned width includes it.
        if (previous) pen += Kerning(*previous, *g) * scale;
        visit(*g, pen);
        pen += g->advance * scale;
        previous = g;
    }
    return pen;
}

float FontAtlas::LineWidth(std::string_view line, float scale) const {
    return WalkLine(line, scale, [](const Glyph&, float) {});
}

float FontAtlas::MeasureWidth(std::string_view utf8, float pixelHeight) const {
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (!loaded_ || !(pixelHeight > 0)) return 0;
    const float scale = pixelHeight / BakePixelHeight;
    float widest = 0;
    // The <= lets a trailing '\n' or an empty text yield one last empty line; start = end + 1 then
    // passes the size and ends the loop.
    for (size_t start = 0; start <= utf8.size();) {
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, LineWidth(utf8.substr(start, end - start), scale));
        start = end + 1;
    }
    return widest;
}

void FontAtlas::Layout(const TextRun& text, std::vector<GlyphQuad>& out) const {
    if (!loaded_ || !(text.pixelHeight > 0) || !std::isfinite(text.pixelHeight) || !std::isfinite(text.position.x) ||
        !std::isfinite(text.position.y))
        return;
    const float scale = text.pixelHeight / BakePixelHeight;
    const std::string_view all = text.text;
    int lineIndex = 0;
    for (size_t start = 0; start <= all.size(); ++lineIndex) {
        const size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;

        const float width = text.align == TextAlign::Left ? 0.0f : LineWidth(line, scale);  // left: not needed
        // Whole pixels for the line's start and baseline keep every line equally sharp.
        const float lineStart = std::round(
            text.position.x - (text.align == TextAlign::Center ? width * 0.5f : text.align == TextAlign::Right ? width : 0.0f));
        const float baseline = std::round(text.position.y + ascent_ * scale + lineIndex * LineHeight(text.pixelHeight));
        WalkLine(line, scale, [&](const Glyph& walked, float offset) {
            const Glyph& g = Drawn(walked);
            if (g.size.x <= 0) return;
            const glm::vec2 topLeft = glm::vec2(lineStart + offset, baseline) + g.offset * scale;
            out.push_back({topLeft, topLeft + g.size * scale, g.uvMin, g.uvMax});
        });
    }
}

}  // namespace engine::text
