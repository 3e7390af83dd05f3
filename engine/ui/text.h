#pragma once
// A text in a rectangle: UTF-8, a font size in pixels, a colour (the graphic's), alignment in nine
// places, and either wrapping at the rectangle's width (words, then characters of a word too long for
// a line) or overflowing it. '\n' always breaks a line. Its preferred width is the widest line without
// wrapping; its preferred height the height of its lines at the current width.
//
// A text with a minimum font size fits its rectangle: it shrinks from its font size toward the minimum
// until its lines fit the rectangle's width and height; what still does not fit at the minimum (a
// wrapping text: the lines below the rectangle; one that does not wrap: the end of each line too wide)
// is cut and ends in an ellipsis ("…"). A wrapping text fits only with its words whole; at the minimum a
// word wider than the line is broken. Without a minimum the text draws at its font size, whatever its
// rectangle.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    enum class Overflow { Wrap, Overflow };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    Overflow HorizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(Overflow overflow);
    // Extra factor on the font's line height.
    void SetLineSpacing(float spacing);
    // The smallest size a text shrinks to so as to fit its rectangle; 0 (the default): it never shrinks.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size);

    // How the text shows in a rectangle of `size`: at which font size, in which lines, and whether
    // anything had to be cut. Computed once for each text, rectangle and size.
    struct Fit {
        float fontSize = 0;
        std::vector<std::string> lines;
        bool truncated = false;  // it did not fit even at the minimum: cut, or a word broken
    };
    const Fit& FitTo(glm::vec2 size) const;
    // FitTo for its own rectangle.
    const Fit& Shown() const;
    // The widest line as shown.
    float ShownWidth() const;

    float LineHeight() const;
    // The lines the text breaks into at a given width (wrapping only when it wraps).
    std::vector<std::string> Lines(float width) const;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void PopulateMesh(MeshBuilder& mesh, const Rect& rect) override;
    TextureId Texture() const override;
    // Texts catch taps only when asked: most are labels over something that does.
    Text() { raycastTarget = false; }

private:
    void Changed();
    void BreakLines(float width, std::vector<std::string>& out) const { BreakLines(width, fontSize_, out); }
    void BreakLines(float width, float fontSize, std::vector<std::string>& out) const;
    bool Fits(glm::vec2 size, float fontSize, std::vector<std::string>& lines) const;
    void Cut(glm::vec2 size, Fit& fit) const;

    std::string text_;
    float fontSize_ = 28;
    float lineSpacing_ = 1;
    float minFontSize_ = 0;
    mutable Fit fit_;
    mutable glm::vec2 fitSize_{-1, -1};
    mutable bool fitValid_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Overflow overflow_ = Overflow::Wrap;
    std::vector<text::GlyphQuad> glyphs_;
};

}  // namespace engine::ui
