/*
 * Keeps the mean rate of recent frames and shows it on a plate that a key turns on and off. Ensure
 * makes the shared view on a persistent object, and later calls return it. OnFrame then does the
 * running work: it records the frame, reads the key and, only while the view is on, writes
 * Describe's text to the label.
 */
#include "ui/widgets/fps_debug.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui_kit.h"
#include "ui/widgets/frame_rate_statistics.h"

namespace Common::UI {

namespace {

FpsDebug*& Shared() { return engine::FreshStatic<FpsDebug, FpsDebug*>(); }

}  // namespace

FpsDebug* FpsDebug::Ensure() {
    if (Shared()) return Shared();
    engine::SceneObject* owner = engine::Current().CreateObject("FrameRate");
    engine::Current().MarkPersistent(owner);
    Shared() = owner->AddComponent<FpsDebug>();
    return Shared();
}

void FpsDebug::OnDestroy() {
    // Another instance's end must not clear the pointer; once the shared one goes, the next Ensure
    // makes a new view.
    if (Shared() == this) Shared() = nullptr;
}

void FpsDebug::OnCreate() {
    engine::SceneObject* canvas = engine::Current().CreateObject("View", &Owner(), false);
    Common::UiKit::MakeRootCanvas(*canvas, sortingOrder);
    // Under the money pills, at the left, out of the way of the taps (it takes none).
    engine::ui::RectTransform& plate = Common::UiKit::At("Plate", canvas, {0, 1}, {300, 34}, {158, -196});
    // Nearly opaque: it reads over whatever it covers.
    auto* image = Common::UiKit::Rounded(plate, engine::Color::Rgb(10, 12, 20, 0.88f), 10);
    image->raycastTarget = false;
    engine::ui::RectTransform& text = Common::UiKit::Centered("Text", &plate.Owner(), {288, 30});
    label_ = Common::UiKit::CentredText(text, 17, engine::Color::Rgb(170, 255, 170));
    // The canvas is kept here, not the owner: SetOn hides it while the owner goes on counting
    // frames and reading the key.
    plate_ = canvas;
}

void FpsDebug::SetOn(bool on) {
    on_ = on;
    if (engine::SceneObject* plate = plate_.Get()) plate->SetActive(on);
}

void FpsDebug::Record(float frameTime) {
    // Written this way round, the test also turns away NaN, which would spoil sum_ for good.
    if (!(frameTime > 0)) return;
    const float rate = 1.0f / frameTime;
    rates_.push_back(rate);
    sum_ += rate;
    if (rates_.size() > recordedFrames) {
        sum_ -= rates_.front();
        rates_.pop_front();
    }
}

// This averages rates, not time: frames of 0.01 and 0.03 seconds give (100 + 33.3) / 2, about
// 66.7, although two frames in 0.04 seconds are 50 per second.
float FpsDebug::AvgFPS() const { return rates_.empty() ? 0.0f : static_cast<float>(sum_ / static_cast<double>(rates_.size())); }

std::string FpsDebug::Describe() const {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f FPS", static_cast<double>(AvgFPS()));
    std::string text = line;
    if (!FrameRateStatistics::IsInstanced()) return text;
    const FrameRateStatistics& statistics = *FrameRateStatistics::Instance();
    int least = 0, most = 0, mode = 0;
    // The run's rates once enough frames were counted to stand for it.
    if (statistics.GetMin(least) && statistics.GetMax(most) && statistics.GetMode(mode))
        text += "   " + std::to_string(least) + " / " + std::to_string(mode) + " / " + std::to_string(most);
    return text;
}

void FpsDebug::OnFrame() {
    Record(static_cast<float>(engine::Time::UnscaledFrameTime()));
    if (engine::Current().GetInput().WasKeyPressed(toggleKey)) SetOn(!on_);
    if (engine::ui::Text* label = label_.Get(); label && on_) label->SetText(Describe());
}

}  // namespace Common::UI
