/*
 * Turns a fill fraction into new anchors for the fill image, worked out from its current pivot and
 * anchors.
 */
#include "ui/widgets/sliced_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "ui/widgets/layout_math.h"

namespace Default {

void SlicedProgressBar::SetFillAmount(float value) {
    // std::clamp would pass NaN through, so it becomes 0 first; the value is kept even without an
    // image.
    fillValue_ = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
    engine::ui::Image* image = FillImage.Get();
    if (!image) return;
    engine::ui::RectTransform& rect = image->GetRectTransform();
    const Common::UI::SlicedFill fill = Common::UI::SlicedFill::For(fillValue_, rect.Pivot().x, rect.AnchorMin(), rect.AnchorMax());
    rect.SetAnchors(fill.anchorMin, fill.anchorMax);
    // Zeroes only x; the vertical offset stays.
    rect.SetOffsetMax({0, rect.OffsetMax().y});
}

}  // namespace Default
