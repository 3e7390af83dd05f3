#pragma once
// The game's frame-rate histogram, filled every frame for as long as the game runs; analytics reads
// the slowest, fastest and most common rates from it.

#include <string_view>

#include "engine/time.h"
#include "framework/singleton_behaviour.h"
#include "ui/widgets/frame_rate_histogram.h"

namespace Common {

class FrameRateStatistics : public Movrelle::Helpers::Singletons::SingletonBehaviour<FrameRateStatistics> {
public:
    static constexpr std::string_view FullTypeName = "Common.FrameRateStatistics";

    FrameRateHistogram histogram;

    bool GetMin(int& value) const { return histogram.GetMin(value); }
    bool GetMax(int& value) const { return histogram.GetMax(value); }
    bool GetMode(int& mode) const { return histogram.GetMode(mode); }
    const auto& FpsHistogram() const { return histogram.FpsHistogram(); }

protected:
    void OnFrame() override { histogram.AddFrame(static_cast<float>(engine::Time::FrameTime())); }
};

}  // namespace Common
