#pragma once
// A text in a rectangle: UTF-8, a font size in pixels, a colour (the graphic's), alignment in nine
// places, and either wrapping at the rectangle's width (words, then characters of a word too long for
// a line) or overflowing it. '\n' always breaks a line. Its preferred width is the widest line without
// wrapping; its preferred height the height of its lines at the current width.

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
    void BreakLines(float width, std::vector<std::string>& out) const;

    std::string text_;
    float fontSize_ = 28;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Overflow overflow_ = Overflow::Wrap;
    std::vector<std::string> lines_;  // reused while building the mesh
    std::vector<text::GlyphQuad> glyphs_;
};

}  // namespace engine::ui
