#pragma once
// Counts frames by their rate (0 to 60 frames per second) so that analytics can report the slowest,
// fastest and most common rate, ignoring the rarest spikes.

#include <array>
#include <climits>

namespace Common {

class FrameRateHistogram {
public:
    static constexpr int FpsMax = 60;
    float ignoreSpikesRatio = 0.01f;
    int representativeFramesCount = 60;

    // One frame of frameTime seconds. Frames that took no time (a paused or stepped clock) have no rate
    // and are not counted.
    void AddFrame(float frameTime);

    // Each answers whether more than representativeFramesCount frames were counted. Min and Max skip
    // the ignoreSpikesRatio share of frames at their end of the histogram.
    bool GetMin(int& value) const;
    bool GetMax(int& value) const;
    bool GetMode(int& mode) const;

    const std::array<int, FpsMax + 1>& FpsHistogram() const { return fpsHistogram_; }
    int Volume() const { return fpsHistogramVolume_; }

private:
    int SkippedFrames() const;

    int fpsMin_ = INT_MAX;
    int fpsMax_ = INT_MIN;
    std::array<int, FpsMax + 1> fpsHistogram_{};
    int fpsHistogramVolume_ = 0;
};

}  // namespace Common
