#include "ui/gameplay_screen_plan.h"

#include <algorithm>
#include <cmath>

#include "framework/ui_kit.h"

namespace UI {

namespace {

constexpr float margin = 4;
// The see-through switch floats over the panel's top-left corner, this far into the panel's column.
constexpr float switchReach = 88;

int RowsFor(int count, int columns) { return (count + columns - 1) / columns; }

}  // namespace

GameplayScreenPlan GameplayScreenPlan::For(glm::vec2 canvasSize) {
    GameplayScreenPlan plan;
    plan.canvas = canvasSize;
    plan.landscape = canvasSize.x >= canvasSize.y * Common::UiKit::landscapeAspect;
    const float w = canvasSize.x, h = canvasSize.y;
    if (plan.landscape) {
        plan.panelWidth = std::min(phoneWidth, w);
        plan.panelLeft = w - plan.panelWidth;
        plan.viewLeft = 0;
        plan.viewRight = plan.panelLeft;
        // Up to the row of the money pills; the hard one stands over the panel.
        // Half open as tall as on a phone, where that fits: a body shows the same rows either way.
        const float tall = std::max(minimisedHeight, h - pillRowBottom - 9);
        plan.presetHeights = {minimisedHeight, std::min(halfHeight, tall), tall};
    } else {
        plan.panelWidth = std::min(widestPanel, w);
        plan.panelLeft = (w - plan.panelWidth) * 0.5f;
        plan.viewLeft = 0;
        plan.viewRight = w;
        const float tall = std::clamp(h - barsBottom - viewAtLeast, minimisedHeight, tallHeight);
        plan.presetHeights = {minimisedHeight, std::min(halfHeight, minimisedHeight + (tall - minimisedHeight) * 0.5f), tall};
    }
    // Under the money pills, centred over the view (in the pills' row only where there is room).
    plan.progressCentre = {(plan.viewLeft + plan.viewRight) * 0.5f, h - 132};
    return plan;
}

engine::ui::Rect GameplayScreenPlan::BoostStrip(float panelTop) const {
    const float w = canvas.x, h = canvas.y;
    glm::vec2 lo, hi;
    if (landscape) {
        lo = {panelLeft + switchReach, panelTop + margin * 2};
        hi = {w - margin, h - pillRowBottom};
    } else {
        lo = {w - 2 * boostCell.x - margin, panelTop + margin * 2};
        hi = {w - margin, h - barsBottom};
    }
    hi = glm::max(hi, lo);
    return engine::ui::Rect::FromMinMax(lo, hi);
}

engine::ui::Rect GameplayScreenPlan::BoostStripBeside() const {
    // One column wide: the view keeps most of its width.
    const glm::vec2 lo{std::max(panelLeft - boostCell.x - margin, 0.0f), margin * 2};
    const glm::vec2 hi = glm::max(glm::vec2{panelLeft - margin, canvas.y - barsBottom}, lo);
    return engine::ui::Rect::FromMinMax(lo, hi);
}

glm::vec2 GameplayScreenPlan::BoostBlock::Size() const {
    return {boostCell.x * static_cast<float>(columns), boostCell.y * static_cast<float>(RowsFor(count, columns))};
}

glm::vec2 GameplayScreenPlan::BoostBlock::CellCentre(int i) const {
    const int column = i % columns, row = i / columns;
    return {boostCell.x * (static_cast<float>(column) + 0.5f), Size().y - boostCell.y * (static_cast<float>(row) + 0.5f)};
}

GameplayScreenPlan::BoostBlock GameplayScreenPlan::PlaceBoosts(const engine::ui::Rect& strip, bool rowFirst, int count) const {
    count = std::clamp(count, 1, boostCount);
    BoostBlock best;
    best.scale = -1;
    // Upright a column is tried first, wide a row: another arrangement must be clearly larger to win.
    const int order[3] = {rowFirst ? 4 : 1, 2, rowFirst ? 1 : 4};
    for (int columns : order) {
        BoostBlock block;
        block.count = count;
        block.columns = std::min(columns, count);
        const glm::vec2 size = block.Size();
        block.scale = std::min({1.0f, strip.size.x / size.x, strip.size.y / size.y});
        if (block.scale > best.scale * 1.1f) best = block;
    }
    best.scale = std::max(best.scale, 0.0f);
    best.shown = best.scale >= boostScaleShown;
    const glm::vec2 size = best.Size() * best.scale;
    glm::vec2 lo;
    lo.y = strip.Center().y - size.y * 0.5f;
    lo.x = rowFirst ? strip.Center().x - size.x * 0.5f : strip.Max().x - size.x;
    best.footprint = {lo, size};
    return best;
}

}  // namespace UI
