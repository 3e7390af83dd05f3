/*
 * Sorts frame times into one bin per whole rate and answers questions from the bins alone. GetMin
 * and GetMax walk inward from opposite ends, using up the allowance from SkippedFrames. They set
 * their argument even when they return false.
 */
#include "ui/widgets/frame_rate_histogram.h"

#include <algorithm>
#include <cmath>

namespace Common {

void FrameRateHistogram::AddFrame(float frameTime) {
    // Written as a negation so that NaN is turned away too.
    if (!(frameTime > 0)) return;
    double rate = std::round(1.0 / frameTime);
    // Limited before the cast, as a tiny frame time gives a rate too large for an int.
    int fps = static_cast<int>(std::min(rate, static_cast<double>(FpsMax)));
    fpsMin_ = std::min(fpsMin_, fps);
    fpsMax_ = std::max(fpsMax_, fps);
    ++fpsHistogram_[static_cast<size_t>(fps)];
    ++fpsHistogramVolume_;
}

int FrameRateHistogram::SkippedFrames() const {
    return static_cast<int>(std::round(ignoreSpikesRatio * static_cast<float>(fpsHistogramVolume_)));
}

bool FrameRateHistogram::GetMin(int& value) const {
    int skip = SkippedFrames();
    // With 3 frames to skip and 2 each at rates 10 and 20, skip goes 3, 1, -1 and the answer is
    // 20.
    for (int fps = fpsMin_; fps <= FpsMax; ++fps) {
        skip -= fpsHistogram_[static_cast<size_t>(fps)];
        if (skip < 0) {
            value = fps;
            return fpsHistogramVolume_ > representativeFramesCount;
        }
    }
    value = fpsMax_;
    return false;
}

bool FrameRateHistogram::GetMax(int& value) const {
    int skip = SkippedFrames();
    for (int fps = fpsMax_; fps >= 0; --fps) {
        skip -= fpsHistogram_[static_cast<size_t>(fps)];
        if (skip < 0) {
            value = fps;
            return fpsHistogramVolume_ > representativeFramesCount;
        }
    }
    value = fpsMin_;
    return false;
}

bool FrameRateHistogram::GetMode(int& mode) const {
    mode = 0;
    for (int fps = 1; fps <= FpsMax; ++fps)
        if (fpsHistogram_[static_cast<size_t>(fps)] > fpsHistogram_[static_cast<size_t>(mode)]) mode = fps;
    return fpsHistogramVolume_ > representativeFramesCount;
}

}  // namespace Common
