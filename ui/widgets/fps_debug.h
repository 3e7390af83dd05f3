#pragma once
// The frame-rate view a developer turns on and off with F3 (the key that also shows the renderer's
// counters): a small plate under the bars at the top with the mean rate of the last frames and the
// slowest, fastest and most common rates of the run, as analytics will report them. It starts switched
// off and costs nothing but the count of recent frames until it is on.
//
// Made once for the run (Ensure), over every scene; it reads the run's FrameRateStatistics.

#include <deque>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace Common::UI {

class FpsDebug : public engine::Cloneable<FpsDebug> {
public:
    static constexpr std::string_view toggleKey = "F3";
    static constexpr int sortingOrder = 19000;  // over the windows, under the save-problem strip
    // How many of the latest frames the mean takes.
    static constexpr size_t recordedFrames = 120;

    // The one view of the run, on an object that survives scene loads; made on the first call.
    static FpsDebug* Ensure();

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    // The mean of the recorded rates (frames per second); 0 before any frame with a time.
    float AvgFPS() const;
    // A frame of frameTime seconds (a frame that took no time has no rate and is not recorded).
    void Record(float frameTime);
    // What the plate says now.
    std::string Describe() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override { SetOn(false); }
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::deque<float> rates_;
    double sum_ = 0;
    bool on_ = false;
    engine::Ref<engine::SceneObject> plate_;
    engine::Ref<engine::ui::Text> label_;
};

}  // namespace Common::UI
