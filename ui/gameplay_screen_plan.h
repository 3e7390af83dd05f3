#pragma once
// Where the pieces of the gameplay screen go on a canvas of a given size, apart from the objects they
// move. Canvas units, y up, from the canvas's lower-left corner.
//
// Upright (a phone, a square window) the menu panel lies along the bottom, across the screen up to
// `widestPanel` and centred beyond that; the bars are at the top and the boost buttons stand in a column
// at the right between the bars and the panel. Wide (at least landscapeAspect as wide as tall) the
// panel keeps a phone's width at the right edge and the 3D view has the rest; the boost buttons stand in
// a row over the panel, or, while the panel is too tall for that, in a column beside it. Either way the buttons shrink, and at last fade, where the panel leaves them too
// little room, so bars, buttons and panel never cover one another.

#include <array>
#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace UI {

struct GameplayScreenPlan {
    static constexpr float phoneWidth = 540;   // the panel's width beside the view
    static constexpr float widestPanel = 600;  // upright, the panel spans the screen up to this
    static constexpr float minimisedHeight = 262;
    static constexpr float halfHeight = 480;
    static constexpr float tallHeight = 700;
    // The bars at the top: the money pills' row and, under it, the building's progress.
    static constexpr float pillRowBottom = 75;  // from the top, with a little air
    static constexpr float barsBottom = 172;
    // What the 3D view keeps above a tall panel, at least.
    static constexpr float viewAtLeast = 96;
    // One boost button with its caption below and its timer above (wide enough that neighbours in a
    // row keep apart while they pulse, at 7 % larger), and the least scale it shows at.
    static constexpr glm::vec2 boostCell{144, 140};
    static constexpr float boostScaleShown = 0.6f;
    static constexpr int boostCount = 4;

    glm::vec2 canvas{0, 0};
    bool landscape = false;
    // The panel's column: left edge and width; its heights at the presets (minimised, half, tall).
    float panelLeft = 0, panelWidth = 0;
    std::array<float, 3> presetHeights{};
    // The part of the canvas where the building is framed, left and right (the panel takes the rest of
    // the width when wide, the rest of the height when upright).
    float viewLeft = 0, viewRight = 0;
    // The building's progress bar: its centre.
    glm::vec2 progressCentre{0, 0};

    static GameplayScreenPlan For(glm::vec2 canvasSize);
    bool PanelSpansTheWidth() const { return panelWidth >= canvas.x - 0.5f; }

    // Where the boost buttons may stand with the panel's top at `panelTop`.
    engine::ui::Rect BoostStrip(float panelTop) const;
    // Wide, a column's room beside the panel, over the view's right edge under the bars: where the
    // buttons stand while the panel leaves them too little room over it.
    engine::ui::Rect BoostStripBeside() const;

    struct BoostBlock {
        int count = boostCount;  // buttons shown (the tutorial brings them back one by one)
        int columns = 1;
        float scale = 1;
        bool shown = true;
        engine::ui::Rect footprint;  // what it covers on the canvas
        // The unscaled block's size and the centre of cell i in it, from its lower-left corner.
        glm::vec2 Size() const;
        glm::vec2 CellCentre(int i) const;
    };
    // The arrangement of the boost buttons in the strip: as many columns as make them largest (a column,
    // or with `rowFirst` a row, where it is about as large), no larger than drawn, aligned to the strip's
    // right (centred for a row first); shown only from boostScaleShown on. `count` is how many buttons
    // are shown.
    BoostBlock PlaceBoosts(const engine::ui::Rect& strip, bool rowFirst, int count = boostCount) const;
};

}  // namespace UI
