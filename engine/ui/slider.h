#pragma once
// A value between a minimum and a maximum (whole numbers if asked), shown by a fill rectangle that
// grows from the left (its right anchor follows the value) and a handle that sits at the value. A press
// or drag on the slider sets the value from the pointer's position along it.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler {
public:
    Event<float> OnValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    float Value() const { return value_; }
    // Clamped (and rounded to a whole number when asked); raises OnValueChanged on a change.
    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine::ui
