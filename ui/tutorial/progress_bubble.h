#pragma once
// The tutorial's speech bubble: a short message and a bar that fills as the player does what the
// message asks. It draws above the whole screen it is on and never takes a tap; it pops in when it
// appears, breathes gently while shown, and its bar glides to each new value instead of jumping.
//
// The bar's value (progressBar) is the truth that IsFinished reads; `fill` only shows it smoothly.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace UI::Tutorial {

class ProgressBubble : public engine::Cloneable<ProgressBubble> {
public:
    static constexpr float finishedValue = 0.999999f;

    engine::Ref<engine::ui::Text> message;        // optional
    engine::Ref<engine::ui::Slider> progressBar;  // optional; 0 … 1
    // Optional: the bar's visible fill, stretched from the left to the shown value.
    engine::Ref<engine::ui::RectTransform> fill;
    // Optional: what pops in and breathes (the bubble without its root).
    engine::Ref<engine::SceneObject> body;
    float fillSmoothTime = 0.18f;

    // A copy of the template at templatePath under parent; null, with an error logged, without one.
    static ProgressBubble* Create(std::string_view templatePath, engine::SceneObject& parent);

    // The message of that key in the player's language, first letter capitalised; progress 0.
    void Init(std::string_view messageId);
    void SetMessage(const std::string& text);
    void SetProgress(float value);
    void AddProgress(float delta);
    float Progress() const;
    bool IsFinished() const;
    void Dispose();
    // What the bar shows now (it lags behind the value while it glides).
    float ShownProgress() const { return shown_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowFill();

    float shown_ = 0;
    float velocity_ = 0;
    float age_ = 0;
};

}  // namespace UI::Tutorial
