/*
 * Keeps a message bubble whose slider holds the real progress while the picture trails behind it.
 * SetProgress and AddProgress write the slider, and Progress and IsFinished read it back. OnFrame
 * eases shown_ toward that value, passes it to the fill through ShowFill and scales the body for
 * the pop and the breathing. References that are not set are skipped, so a template may leave
 * parts out.
 */
#include "ui/tutorial/progress_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math/math_functions.h"
#include "engine/time.h"
#include "framework/extensions.h"
#include "framework/localizator.h"
#include "ui/tutorial/hint_canvas.h"

namespace UI::Tutorial {
namespace {

constexpr float popDuration = 0.35f;
constexpr float breathAmplitude = 0.025f;
constexpr float breathPeriod = 2.4f;

// Grows past full size and settles back, like a bubble blown up.
float PopScale(float t) {
    if (t >= 1) return 1;
    const float back = 1.9f;
    const float u = t - 1;
    // Runs from 0 at t = 0 through a peak of about 1.12 near t = 0.56 and back to 1 at t = 1.
    return 1 + (back + 1) * u * u * u + back * u * u;
}

}  // namespace

ProgressBubble* ProgressBubble::Create(std::string_view templatePath, engine::SceneObject& parent) {
    engine::Engine& engine = engine::Current();
    engine::SceneObject* source = engine.GetAssets().LoadTemplate(std::string(templatePath));
    if (!source || !source->GetComponent<ProgressBubble>()) {
        engine::Log::Error("No progress bubble template at " + std::string(templatePath));
        return nullptr;
    }
    engine::SceneObject* copy = engine.Instantiate(*source, &parent);
    RaiseAboveRootCanvas(*copy);
    return copy->GetComponent<ProgressBubble>();
}

void ProgressBubble::OnCreate() {
    RaiseAboveRootCanvas(Owner());
    // Starts at scale 0, so the body is not seen at full size before the first OnFrame.
    if (engine::SceneObject* b = body.Get()) b->SetLocalScale({PopScale(0), PopScale(0), 1});
    // Takes over the slider's present value, so the fill does not glide up from 0 on appearing.
    shown_ = Progress();
    ShowFill();
}

void ProgressBubble::Init(std::string_view messageId) {
    SetMessage(Common::Extensions::FirstCapitalized(Movrelle::Localizator::ToLocalized(messageId)));
    SetProgress(0);
}

void ProgressBubble::SetMessage(const std::string& text) {
    if (engine::ui::Text* t = message.Get()) t->SetText(text);
}

void ProgressBubble::SetProgress(float value) {
    if (engine::ui::Slider* bar = progressBar.Get()) bar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void ProgressBubble::AddProgress(float delta) {
    if (engine::ui::Slider* bar = progressBar.Get()) bar->SetValue(bar->Value() + delta);
}

float ProgressBubble::Progress() const {
    const engine::ui::Slider* bar = progressBar.Get();
    return bar ? bar->Value() : 0;
}

bool ProgressBubble::IsFinished() const {
    const engine::ui::Slider* bar = progressBar.Get();
    // Without a bar this stays false, whatever progress was set. The limit just under 1 leaves
    // room for rounding in summed steps.
    return bar && bar->Value() >= finishedValue;
}

void ProgressBubble::Dispose() { engine::Current().Destroy(&Owner()); }

void ProgressBubble::OnFrame() {
    // Unscaled time keeps the pop, the breathing and the glide independent of the game's time
    // scale.
    const float dt = static_cast<float>(engine::Time::UnscaledFrameTime());
    age_ += dt;
    // The bar never shows less than nothing or more than full, and drops at once when reset.
    const float target = Progress();
    // A drop of more than a quarter counts as a reset: 0.8 to 0 jumps, 0.8 to 0.6 glides. The
    // velocity is cleared so the old glide does not carry over.
    if (target < shown_ - 0.25f) {
        shown_ = target;
        velocity_ = 0;
    } else {
        shown_ = std::clamp(engine::math::SmoothDamp(shown_, target, velocity_, fillSmoothTime, dt), 0.0f, 1.0f);
    }
    ShowFill();
    if (engine::SceneObject* b = body.Get()) {
        // Swings between 0.975 and 1.025 once every 2.4 seconds, and already runs during the pop.
        const float breath = 1 + breathAmplitude * std::sin(age_ * 6.2831853f / breathPeriod);
        const float s = PopScale(std::min(age_ / popDuration, 1.0f)) * breath;
        b->SetLocalScale({s, s, 1});
    }
}

void ProgressBubble::ShowFill() {
    // Only the right anchor moves: at 0.4 the fill ends at 40% of its parent's width.
    if (engine::ui::RectTransform* rect = fill.Get()) rect->SetAnchorMax({shown_, rect->AnchorMax().y});
}

}  // namespace UI::Tutorial
