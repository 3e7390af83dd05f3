/*
 * Breaks a UTF-8 string into lines, picks the font size at which they fit a rectangle, and turns
 * them into glyph quads. The setters that can alter the lines or the size go through Changed,
 * which drops the cached fit and marks the layout. Drawing and the Shown queries then ask FitTo,
 * which computes the fit again on demand: BreakLines makes the lines, Fits judges them, and Cut
 * shortens what is too much even at the smallest size. The preferred sizes bypass the fit and
 * measure at the full font size.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/text/utf8.h"
#include "engine/ui/fonts.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Both helpers rely on the enumerators running row by row, three to a row: MiddleRight is 5, so
// column 5 % 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void Text::Changed() {
    // The cached fit is keyed by rectangle size alone, so a change to anything else it depends on
    // has to invalidate it here.
    fitValid_ = false;
    SetVerticesDirty();
    // The preferred size changed: layout groups and fitters around it lay out again.
    if (RectTransform* rect = Owner().GetComponent<RectTransform>()) {
        rect->MarkDirty();
        if (RectTransform* parent = rect->ParentRect()) parent->MarkDirty();
    }
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    // Alignment moves the lines without changing their breaks or size, so the cached fit stays
    // valid and no layout is needed.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(Overflow overflow) {
    overflow_ = overflow;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetMinFontSize(float size) {
    if (size == minFontSize_) return;
    minFontSize_ = size;
    Changed();
}

float Text::LineHeight() const { return Fonts::Default().LineHeight(fontSize_) * lineSpacing_; }

// Lines fit when none is wider than the rectangle and together they are no taller than it; a single
// line may reach a little beyond, as its letters stay inside the line's top and bottom.
bool Text::Fits(glm::vec2 size, float fontSize, std::vector<std::string>& lines) const {
    const text::FontAtlas& font = Fonts::Default();
    // A wrapping text fits only with every word whole on its line.
    if (overflow_ == Overflow::Wrap)
        for (size_t i = 0; i < text_.size();) {
            // Checked before breaking, because BreakLines would cut a long word into pieces that
            // each pass the width test below.
            const size_t end = std::min(text_.find_first_of(" \t\n", i), text_.size());
            if (end > i && font.MeasureWidth(std::string_view(text_).substr(i, end - i), fontSize) > size.x + 0.5f) return false;
            i = end + 1;
        }
    BreakLines(size.x, fontSize, lines);
    const float lineHeight = font.LineHeight(fontSize) * lineSpacing_;
    if (static_cast<float>(lines.size()) * lineHeight > size.y + 0.25f * lineHeight) return false;
    for (const std::string& line : lines)
        if (font.MeasureWidth(line, fontSize) > size.x + 0.5f) return false;
    return true;
}

// The returned reference is to the cache; a call with another size, or one after a change,
// overwrites it.
const Text::Fit& Text::FitTo(glm::vec2 size) const {
    if (fitValid_ && size == fitSize_) return fit_;
    fitValid_ = true;
    fitSize_ = size;
    fit_.truncated = false;
    fit_.fontSize = fontSize_;
    // With no minimum, no text or no loaded font, the comma expression breaks the lines at the
    // full font size and counts that as fitting.
    const bool fits = minFontSize_ <= 0 || text_.empty() || !Fonts::Default().IsLoaded() ? (BreakLines(size.x, fit_.lines), true)
                                                                                            : Fits(size, fontSize_, fit_.lines);
    if (fits) return fit_;
    // Half-pixel steps between the smallest size that is tried and the largest that fits.
    float lo = std::min(minFontSize_, fontSize_), hi = fontSize_;
    std::vector<std::string> lines;
    // The bisection needs a fitting lower end: lo fits throughout, while hi is a size that failed.
    // From 12 to 28 the gap of 16 halves five times to reach 0.5.
    if (Fits(size, lo, lines)) {
        while (hi - lo > 0.5f) {
            const float mid = (lo + hi) * 0.5f;
            (Fits(size, mid, lines) ? lo : hi) = mid;
        }
        fit_.fontSize = lo;
        // The last size tried may have been one that failed, so the lines are made again for lo.
        Fits(size, lo, fit_.lines);
        return fit_;
    }
    fit_.fontSize = lo;
    BreakLines(size.x, lo, fit_.lines);
    fit_.truncated = true;  // cut, or a word broken across lines
    Cut(size, fit_);
    return fit_;
}

// At the smallest size: as many lines as the rectangle holds, each no wider than it, the last one kept
// and every shortened one ending in an ellipsis.
void Text::Cut(glm::vec2 size, Fit& fit) const {
    const text::FontAtlas& font = Fonts::Default();
    static const std::string ellipsis = "\xE2\x80\xA6";
    const float lineHeight = font.LineHeight(fit.fontSize) * lineSpacing_;
    // Uses the same quarter-line allowance as Fits: a height of 76 with lines of 20 gives floor(81
    // / 20) = 4 lines. At least one line is kept however low the rectangle.
    const size_t room = static_cast<size_t>(std::max(1.0f, std::floor((size.y + 0.25f * lineHeight) / lineHeight)));
    if (fit.lines.size() > room) {
        fit.lines.resize(room);
        fit.lines.back() += ellipsis;  // shortened below when too wide
    }
    for (std::string& line : fit.lines) {
        if (font.MeasureWidth(line, fit.fontSize) <= size.x + 0.5f) continue;
        // Takes off an ellipsis already at the end, such as the one added above, so that it isn't
        // doubled.
        std::string kept = line.size() >= ellipsis.size() && line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0
                               ? line.substr(0, line.size() - ellipsis.size())
                               : line;
        // Whole code points off the end until the rest and the ellipsis fit.
        while (!kept.empty() && font.MeasureWidth(kept + ellipsis, fit.fontSize) > size.x + 0.5f) {
            // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a multi-byte
            // character is removed whole.
            size_t end = kept.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) --end;
            kept.resize(end);
        }
        while (!kept.empty() && IsSpace(kept.back())) kept.pop_back();
        // When nothing else fits, the line is the ellipsis alone, even if that is wider than the
        // rectangle.
        line = kept + ellipsis;
    }
}

const Text::Fit& Text::Shown() const {
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    return FitTo(rect ? rect->Size() : glm::vec2(0));
}

float Text::ShownWidth() const {
    const Fit& fit = Shown();
    float widest = 0;
    for (const std::string& line : fit.lines) widest = std::max(widest, Fonts::Default().MeasureWidth(line, fit.fontSize));
    return widest;
}

std::vector<std::string> Text::Lines(float width) const {
    std::vector<std::string> lines;
    // Breaks at the full font size, so the result can differ from Shown().lines once the text has
    // shrunk.
    BreakLines(width, lines);
    return lines;
}

void Text::BreakLines(float width, float pixelSize, std::vector<std::string>& out) const {
    out.clear();
    const text::FontAtlas& font = Fonts::Default();
    // A width of 0 or less turns wrapping off, leaving only the breaks at '\n'.
    const bool wrap = overflow_ == Overflow::Wrap && width > 0;
    const std::string_view all = text_;
    // The <= lets an empty text give one empty line, and "a\n" give "a" and an empty line.
    for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find('\n', start), all.size());
        std::string_view paragraph = all.substr(start, end - start);
        start = end + 1;
        if (!wrap || font.MeasureWidth(paragraph, pixelSize) <= width) {
            out.emplace_back(paragraph);
            continue;
        }
        // Greedy by words; a word wider than the line is cut between characters.
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordEnd = i;
            while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
            const std::string_view word = paragraph.substr(i, wordEnd - i);
            // Words are rejoined with one space, so a wrapped paragraph loses its leading spaces
            // and repeated ones, while one that fits whole keeps them. If each character is 10
            // wide and the width is 50, "aa bb cc" becomes "aa bb" and "cc".
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (font.MeasureWidth(candidate, pixelSize) <= width) {
                line = std::move(candidate);
            } else {
                if (!line.empty()) out.push_back(std::move(line));
                line.clear();
                std::string piece;
                // A word that fits a line by itself passes through here unbroken and starts the
                // new line.
                for (size_t k = 0; k < word.size();) {
                    const size_t from = k;
                    text::NextCodePoint(word, k);
                    std::string next = piece + std::string(word.substr(from, k - from));
                    // An empty piece takes its character even when that is too wide, so no empty
                    // line is pushed.
                    if (!piece.empty() && font.MeasureWidth(next, pixelSize) > width) {
                        out.push_back(std::move(piece));
                        piece = std::string(word.substr(from, k - from));
                    } else {
                        piece = std::move(next);
                    }
                }
                line = std::move(piece);
            }
            i = wordEnd;
            while (i < paragraph.size() && IsSpace(paragraph[i])) ++i;
        }
        out.push_back(std::move(line));
    }
}

float Text::PreferredWidth() const { return Fonts::Default().MeasureWidth(text_, fontSize_); }

float Text::PreferredHeight() const {
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    // The height depends on the current width, so that must be settled first. Without a rectangle
    // the width is 0 and nothing wraps.
    const float width = rect ? rect->Size().x : 0;
    std::vector<std::string> lines;
    BreakLines(width, lines);
    return static_cast<float>(lines.size()) * LineHeight();
}

TextureId Text::Texture() const { return Fonts::AtlasTexture(); }

void Text::PopulateMesh(MeshBuilder& mesh, const Rect& rect) {
    const text::FontAtlas& font = Fonts::Default();
    if (!font.IsLoaded() || text_.empty()) return;
    const Fit& fit = FitTo(rect.size);
    const float fontSize = fit.fontSize;
    const std::vector<std::string>& lines = fit.lines;
    const float lineHeight = font.LineHeight(fontSize) * lineSpacing_;
    const float block = lineHeight * static_cast<float>(lines.size());
    // Lay out y down from the top of the block, then turn it into the rectangle's y-up coordinates.
    const int row = Row(alignment_);
    // For a rectangle from y 0 to 100 and a block of 60, the top is 100 for upper, 80 for middle
    // and 60 for lower.
    const float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + block * 0.5f : rect.min.y + block;
    const int column = Column(alignment_);
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x : rect.Max().x;
    const text::TextAlign align = column == 0 ? text::TextAlign::Left : column == 1 ? text::TextAlign::Center : text::TextAlign::Right;
    const glm::vec4 shape{0, 0, 0, static_cast<float>(ShadeMode::GlyphDistance)};
    for (size_t i = 0; i < lines.size(); ++i) {
        // The buffer is a member, so its storage is reused from line to line.
        glyphs_.clear();
        font.Layout(text::TextRun{lines[i], {x, static_cast<float>(i) * lineHeight}, fontSize, align}, glyphs_);
        // Flipping y swaps the edges: with top at 80, a glyph from 5 to 25 down covers 55 to 75
        // up, so max.y gives the lower edge.
        for (const text::GlyphQuad& g : glyphs_)
            mesh.AddQuad({g.min.x, top - g.max.y}, {g.max.x, top - g.min.y}, Color32{}, g.uvMin, g.uvMax, shape);
    }
}

}  // namespace engine::ui
