/*
 * On enabling, looks for a display cut-out over the element and pushes the element off it.
 * CheckNotches gets the cut-out in local coordinates from IsInNotch, has FindBestPosition choose
 * the shift, and adds it to the offsets. One call deals with one cut-out, the first that overlaps.
 */
#include "ui/widgets/rect_transform_notch_adapter.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Common::UI {
namespace {

AxisRect ToAxis(const engine::ui::Rect& r) { return {r.min, r.Max()}; }

}  // namespace

bool RectTransformNotchAdapter::IsInNotch(engine::ui::Rect& localSpaceCutout) const {
    const engine::ui::RectTransform* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const AxisRect element = ToAxis(rect->GetRect());
    for (const engine::ui::Rect& cutout : engine::Engine::Current().Ui().DisplayCutouts()) {
        const glm::vec2 a = rect->ScreenToLocal(cutout.min), b = rect->ScreenToLocal(cutout.Max());
        // Converting to local space can swap which corner is the smaller, so the rectangle is
        // rebuilt from the smaller and larger coordinates.
        const engine::ui::Rect local = engine::ui::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
        if (!element.Overlaps(ToAxis(local))) continue;
        engine::Log::Info("[RectTransformNotchAdapter] element " + Owner().Name() + " is in Notch");
        // Written only on success; otherwise the caller's rectangle stays untouched.
        localSpaceCutout = local;
        return true;
    }
    return false;
}

glm::vec2 RectTransformNotchAdapter::FindBestPosition(const engine::ui::Rect& exceptRect) const {
    const engine::ui::RectTransform* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!rect) return {0, 0};
    return NotchShift::FindBestShift(ToAxis(rect->GetRect()), ToAxis(exceptRect), directions);
}

void RectTransformNotchAdapter::CheckNotches() {
    engine::ui::RectTransform* rect = Owner().GetComponent<engine::ui::RectTransform>();
    engine::ui::Rect cutout;
    if (!rect || !IsInNotch(cutout)) return;
    const glm::vec2 shift = FindBestPosition(cutout);
    // After an overlap, zero means that no direction is allowed.
    if (shift == glm::vec2(0, 0)) return;
    // Both offsets: it moves, its size stays.
    const glm::vec2 min = rect->OffsetMin() + shift, max = rect->OffsetMax() + shift;
    // Both values were worked out before either setter runs, so the first cannot affect the
    // second.
    rect->SetOffsetMin(min);
    rect->SetOffsetMax(max);
}

}  // namespace Common::UI
