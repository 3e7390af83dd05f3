#pragma once
// A slider shown as a progress bar, with an optional text of its value: "3/10" when the slider counts
// whole numbers, otherwise the share reached ("45%"). The text follows every change of the slider.

#include "engine/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Common::UI {

class ProgressBar : public engine::Cloneable<ProgressBar> {
public:
    // The slider on the same object (found when the bar is created or first enabled).
    engine::ui::Slider* Slider() const { return slider_.Get(); }
    engine::Ref<engine::ui::Text> Info() const { return info_; }
    // Shows the current value at once.
    void SetInfo(engine::Ref<engine::ui::Text> text);
    void UpdateInfo(float value);

protected:
    void OnCreate() override { Bind(); }
    void OnEnable() override;

private:
    void Bind();

    engine::Ref<engine::ui::Slider> slider_;
    engine::Ref<engine::ui::Text> info_;
};

}  // namespace Common::UI
