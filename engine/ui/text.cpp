/*
 * Breaks a UTF-8 string into lines and turns each line into glyph quads placed by the alignment.
 * Setters that can alter the preferred size go through Changed, which marks both the mesh and the
 * layout. BreakLines is the shared step: PreferredHeight counts its lines and PopulateMesh draws
 * them, so measured and drawn heights agree as long as both use the same width.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/text/utf8.h"
#include "engine/ui/fonts.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Column and Row rely on the enumerators running row by row, three to a row: LowerCenter is 7, so
// its column is 7 % 3 = 1 and its row 7 / 3 = 2.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void Text::Changed() {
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
    // Alignment moves the glyphs but changes no preferred size, so the layout is left alone.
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

float Text::LineHeight() const { return Fonts::Default().LineHeight(fontSize_) * lineSpacing_; }

std::vector<std::string> Text::Lines(float width) const {
    std::vector<std::string> lines;
    BreakLines(width, lines);
    return lines;
}

void Text::BreakLines(float width, std::vector<std::string>& out) const {
    out.clear();
    const text::FontAtlas& font = Fonts::Default();
    // A width of 0 or less turns wrapping off. PreferredHeight passes 0 when there is no rectangle
    // and then counts only the lines made by '\n'.
    const bool wrap = overflow_ == Overflow::Wrap && width > 0;
    const std::string_view all = text_;
    // The test is <= so that the empty part after a final '\n' is a line too: "a\n" gives "a" and
    // "", and an empty text gives one empty line.
    for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find('\n', start), all.size());
        std::string_view paragraph = all.substr(start, end - start);
        start = end + 1;
        if (!wrap || font.MeasureWidth(paragraph, fontSize_) <= width) {
            out.emplace_back(paragraph);
            continue;
        }
        // Greedy by words; a word wider than the line is cut between characters.
        std::string line;
        size_t i = 0;
        // Runs of spaces shrink to one and leading or trailing ones vanish here, but a paragraph
        // that fits was already taken above as written.
        while (i < paragraph.size()) {
            size_t wordEnd = i;
            while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
            const std::string_view word = paragraph.substr(i, wordEnd - i);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (font.MeasureWidth(candidate, fontSize_) <= width) {
                line = std::move(candidate);
            } else {
                if (!line.empty()) out.push_back(std::move(line));
                line.clear();
                // A word of normal length that no longer fits behind the line comes here too; it
                // passes through uncut and starts the next line.
                std::string piece;
                for (size_t k = 0; k < word.size();) {
                    const size_t from = k;
                    text::NextCodePoint(word, k);
                    std::string next = piece + std::string(word.substr(from, k - from));
                    // The first character is accepted even when it alone is wider than the line,
                    // so no empty piece is pushed.
                    if (!piece.empty() && font.MeasureWidth(next, fontSize_) > width) {
                        out.push_back(std::move(piece));
                        piece = std::string(word.substr(from, k - from));
                    } else {
                        piece = std::move(next);
                    }
                }
                // The rest of the word stays open, and the next word may still join it.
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
    const float width = rect ? rect->Size().x : 0;
    std::vector<std::string> lines;
    BreakLines(width, lines);
    return static_cast<float>(lines.size()) * LineHeight();
}

TextureId Text::Texture() const { return Fonts::AtlasTexture(); }

void Text::PopulateMesh(MeshBuilder& mesh, const Rect& rect) {
    const text::FontAtlas& font = Fonts::Default();
    if (!font.IsLoaded() || text_.empty()) return;
    BreakLines(rect.size.x, lines_);
    const float lineHeight = LineHeight();
    const float block = lineHeight * static_cast<float>(lines_.size());
    // Lay out y down from the top of the block, then turn it into the rectangle's y-up coordinates.
    const int row = Row(alignment_);
    // The y of the block's upper edge. For three lines of 20 in a rectangle from 0 to 100 it is
    // 100 for upper, 50 + 30 = 80 for middle and 60 for lower.
    const float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + block * 0.5f : rect.min.y + block;
    const int column = Column(alignment_);
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x : rect.Max().x;
    const text::TextAlign align = column == 0 ? text::TextAlign::Left : column == 1 ? text::TextAlign::Center : text::TextAlign::Right;
    const glm::vec4 shape{0, 0, 0, static_cast<float>(ShadeMode::GlyphDistance)};
    for (size_t i = 0; i < lines_.size(); ++i) {
        glyphs_.clear();
        font.Layout(text::TextRun{lines_[i], {x, static_cast<float>(i) * lineHeight}, fontSize_, align}, glyphs_);
        // Subtracting from top swaps the edges: with top 80, a glyph from 5 to 15 downwards spans
        // 65 to 75 upwards, so max.y gives the lower corner.
        for (const text::GlyphQuad& g : glyphs_)
            mesh.AddQuad({g.min.x, top - g.max.y}, {g.max.x, top - g.min.y}, Color32{}, g.uvMin, g.uvMax, shape);
    }
}

}  // namespace engine::ui
