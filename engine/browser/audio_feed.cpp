/*
 * Turns interleaved stereo blocks from a source callback into separate left and right channels,
 * copying at equal rates and interpolating linearly otherwise. Fill has Pull append source frames
 * to window_, writes the output from them, drops the frames it has passed and lets Count add the
 * result to the running totals. When resampling, window_ and phase_ carry over between calls, so
 * blocks must be filled in playing order.
 */
#include "engine/browser/audio_feed.h"

#include <algorithm>
#include <cmath>

namespace engine::browser {

AudioFeed::AudioFeed(Source source, double sourceRate, double outputRate) : source_(std::move(source)) {
    if (std::isfinite(sourceRate) && std::isfinite(outputRate) && sourceRate > 0 && outputRate > 0) step_ = sourceRate / outputRate;
}

void AudioFeed::Pull(size_t frames) {
    // Counted in floats, two to a frame. The write pointer is taken after the resize, which may
    // move the buffer.
    const size_t had = window_.size();
    window_.resize(had + 2 * frames);
    source_(window_.data() + had, frames);
}

void AudioFeed::Fill(float* left, float* right, size_t frames) {
    if (frames == 0) return;
    if (SameRate()) {
        window_.clear();
        Pull(frames);
        for (size_t i = 0; i < frames; ++i) {
            left[i] = window_[2 * i];
            right[i] = window_[2 * i + 1];
        }
        Count(left, right, frames);
        return;
    }
    // Output frame i falls at phase_ + i * step_ in window_, between two of its frames.
    const double last = phase_ + static_cast<double>(frames - 1) * step_;
    // Interpolation reads the frame at the position and the one after it. With phase_ 0.5, step_ 2
    // and 3 frames, last is 4.5, so frames 4 and 5 are read and 6 are needed.
    const size_t needed = static_cast<size_t>(last) + 2;
    const size_t have = window_.size() / 2;
    if (have < needed) Pull(needed - have);
    for (size_t i = 0; i < frames; ++i) {
        const double at = phase_ + static_cast<double>(i) * step_;
        const size_t j = static_cast<size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        left[i] = window_[2 * j] + (window_[2 * j + 2] - window_[2 * j]) * f;
        right[i] = window_[2 * j + 1] + (window_[2 * j + 3] - window_[2 * j + 1]) * f;
    }
    // Frames wholly passed by are dropped; the next block starts where this one stopped.
    const double next = phase_ + static_cast<double>(frames) * step_;
    // A large step can land beyond what was pulled: from phase_ 0 with step_ 3 and 2 frames, next
    // is 6 but the window holds 5. All 5 go, and phase_ becomes 1 to skip the remaining frame next
    // time.
    const size_t passed = std::min(static_cast<size_t>(next), window_.size() / 2);
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(2 * passed));
    phase_ = next - static_cast<double>(passed);
    Count(left, right, frames);
}

void AudioFeed::Count(const float* left, const float* right, size_t frames) {
    heard_.frames += frames;
    for (size_t i = 0; i < frames; ++i) {
        const float loudest = std::max(std::fabs(left[i]), std::fabs(right[i]));
        if (loudest > LoudSample) ++heard_.loudFrames;
        heard_.peak = std::max(heard_.peak, loudest);
    }
}

}  // namespace engine::browser
