#pragma once
// A progress bar whose fill is a sliced image stretched by its anchors, so rounded ends keep their
// shape at any fill: the fill grows from its pivot's side (pivot x up to 0.5: from the left).

#include "engine/component.h"
#include "engine/ui/image.h"

namespace Default {

class SlicedProgressBar : public engine::Cloneable<SlicedProgressBar> {
public:
    engine::Ref<engine::ui::Image> FillImage;

    float FillAmount() const { return fillValue_; }
    // Stored clamped to 0 … 1; moves the fill image's anchor on its growing side.
    void SetFillAmount(float value);

private:
    float fillValue_ = 0;
};

}  // namespace Default
