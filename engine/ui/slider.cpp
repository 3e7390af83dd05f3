/*
 * Keeps a value inside a range and mirrors it in the horizontal anchors of the fill and the
 * handle. Changes from code and from the pointer both go through SetValue, which clamps, drops
 * unchanged values, updates the visuals and then raises the event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound first, so the limits are put in order: with minimum 10 and
    // maximum 0 the value stays within 0 to 10.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
    // Needed even when the value stays, as its fraction moves: 5 sits at 0.5 of 0 to 10, but at
    // 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    const RectTransform& rect = RectTransform::Of(Owner());
    const Rect r = rect.GetRect();
    if (!(r.size.x > 0)) return;
    // With min.x at -100 and a width of 200, local x 50 gives 150 / 200 = 0.75.
    SetNormalizedValue((rect.ScreenToLocal(screenPoint).x - r.min.x) / r.size.x);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    data.Use();
    SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
