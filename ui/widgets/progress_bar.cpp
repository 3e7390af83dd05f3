/*
 * Ties a text to the slider on the same object. Bind finds the slider and subscribes to it, and
 * UpdateInfo then rewrites the text on each change.
 */
#include "ui/widgets/progress_bar.h"

#include "engine/scene_object.h"
#include "ui/widgets/layout_math.h"

namespace Common::UI {

void ProgressBar::Bind() {
    // Stops repeated calls from subscribing twice; without a slider, a later call tries again.
    if (slider_.Get()) return;
    engine::ui::Slider* slider = Owner().GetComponent<engine::ui::Slider>();
    if (!slider) return;
    // Must be stored before UpdateInfo runs, which reads the range through it.
    slider_ = slider;
    slider->OnValueChanged.Add(this, [this](float value) { UpdateInfo(value); });
    UpdateInfo(slider->Value());
}

void ProgressBar::OnEnable() {
    // The slider may have been added after the bar.
    Bind();
}

void ProgressBar::SetInfo(engine::Ref<engine::ui::Text> text) {
    info_ = text;
    Bind();
    if (engine::ui::Slider* slider = slider_.Get()) UpdateInfo(slider->Value());
}

void ProgressBar::UpdateInfo(float value) {
    engine::ui::Text* text = info_.Get();
    engine::ui::Slider* slider = slider_.Get();
    if (!text || !slider) return;
    text->SetText(ProgressInfo::Text(value, slider->MinValue(), slider->MaxValue(), slider->WholeNumbers()));
}

}  // namespace Common::UI
