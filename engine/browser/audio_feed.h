#pragma once
// What the page's sound output plays: blocks of the engine's mix, split into the left and right channels
// a browser's audio buffer holds, at the rate the browser's audio runs at. Browsers that will not run at
// the mixer's rate get the mix resampled (linear: the sounds are short synthesised effects and a soft
// loop, where that is inaudible next to a phone's speaker), continuous across blocks.
//
// It also keeps what it handed on (frames, loud frames, the peak), for the log and for checks of the
// page: a sound that never reaches the output is a fault no listener on a test machine would hear.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::browser {

class AudioFeed {
public:
    // Fills `frames` stereo frames, interleaved (engine::Audio::Mix).
    using Source = std::function<void(float* interleaved, size_t frames)>;

    // A sample above this is sound: below it a 16-bit output would play nothing but zeros.
    static constexpr float LoudSample = 1.0f / 32768.0f;

    struct Heard {
        uint64_t frames = 0;      // handed to the output
        uint64_t loudFrames = 0;  // of those, frames with a sample of either channel above LoudSample
        float peak = 0;           // the largest sample's magnitude
    };

    // A rate that is not a positive number is taken as the source's (and said so by SameRate()).
    AudioFeed(Source source, double sourceRate, double outputRate);

    // `frames` frames at the output rate into `left` and `right`.
    void Fill(float* left, float* right, size_t frames);

    bool SameRate() const { return step_ == 1; }
    const Heard& Stats() const { return heard_; }

private:
    void Pull(size_t frames);  // appends to window_
    void Count(const float* left, const float* right, size_t frames);

    Source source_;
    double step_ = 1;   // source frames per output frame
    double phase_ = 0;  // where the next output frame falls, in frames of window_
    std::vector<float> window_;  // interleaved source frames not yet passed by
    Heard heard_;
};

}  // namespace engine::browser
