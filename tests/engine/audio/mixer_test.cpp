/*
 * Feeds sine tones into the mixer and inspects the blocks it returns, to check levels, limiting,
 * glides and the dropping of quick repeats. Mixing is what moves the mixer's time on, so the
 * number of frames asked for decides how far a glide or a repeat gap has run. The order of volume
 * changes, plays and mixes is therefore part of each test.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/synth.h"

namespace {

using engine::audio::Bus;
using engine::audio::Mixer;

// At 0.06 radians a sample, one wave takes about 105 samples and the first crest comes after about
// 26, so even a block of 64 frames contains the full level.
Mixer::Clip Tone(float level, size_t samples = engine::audio::sampleRate / 4) {
    std::vector<float> tone(samples);
    for (size_t i = 0; i < samples; ++i) tone[i] = level * std::sin(static_cast<float>(i) * 0.06f);
    return std::make_shared<const std::vector<float>>(std::move(tone));
}

float Peak(const std::vector<float>& out) {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Output is interleaved stereo, two floats a frame. Each call continues where the last one ended.
std::vector<float> MixFrames(Mixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// A game started at volume 0 starts its music and first sounds before the device has mixed anything.
TEST(Mixer, ALevelSetBeforeTheFirstSoundHoldsFromItsFirstSample) {
    for (const float volume : {0.0f, 0.5f}) {
        Mixer mixer;
        mixer.SetBusVolume(Bus::Sound, volume);
        mixer.SetBusVolume(Bus::Music, volume);
        mixer.PlayMusic(Tone(0.4f));
        mixer.Play(Tone(0.4f), Bus::Sound, 1, 0, 1);
        const auto out = MixFrames(mixer, 64);
        // Two equal tones of 0.4 add up to at most 0.8 at full volume. At volume 0 just the
        // tolerance is left, so a glide starting from full would fail.
        EXPECT_LE(Peak(out), 0.8f * volume + 1e-4f) << "volume " << volume << ": no glide down from full";
    }
}

TEST(Mixer, ManySoundsAtOnceStayBelowFullScaleAndAChangeOfLevelGlides) {
    Mixer mixer;
    // Each sound has its own key, so none is dropped as a repeat and the voice limit alone bounds
    // the count.
    for (int key = 0; key < 40; ++key) mixer.Play(Tone(0.9f), Bus::Sound, 1, 0, key);
    EXPECT_EQ(mixer.Voices(), Mixer::maxVoices);
    auto out = MixFrames(mixer, 2048);
    EXPECT_GT(Peak(out), Mixer::limiterKnee);
    EXPECT_LT(Peak(out), 1.0f) << "the limiter bends the pile-up back";

    // Muting while sounds play: no step from one sample to the next larger than the sound's own steps.
    const auto largestStep = [](const std::vector<float>& o) {
        float step = 0;
        // Going by two compares neighbouring samples of the left channel, not left with right.
        for (size_t i = 2; i < o.size(); i += 2) step = std::max(step, std::fabs(o[i] - o[i - 2]));
        return step;
    };
    const float ownStep = largestStep(out);
    mixer.SetMasterGain(0);
    out = MixFrames(mixer, 2048);
    EXPECT_LE(largestStep(out), ownStep * 1.05f) << "a glide, not a click";
    // The last 200 floats are 100 frames, so the glide must have finished within the first 1948.
    EXPECT_EQ(Peak(std::vector<float>(out.end() - 200, out.end())), 0.0f) << "silent once the glide is over";
}

TEST(Mixer, AHoldsRepeatsFasterThanTheEarCanTellAreDropped) {
    Mixer mixer;
    mixer.Play(Tone(0.3f), Bus::Sound, 1, 0, 7);
    mixer.Play(Tone(0.3f), Bus::Sound, 1, 0, 7);
    EXPECT_EQ(mixer.Voices(), 1u);
    // The added frame makes up for the cast rounding down, so the gap has surely passed. The first
    // tone lasts a quarter of a second and still sounds, hence two voices below.
    MixFrames(mixer, static_cast<size_t>(Mixer::minRepeatSeconds * engine::audio::sampleRate) + 1);
    mixer.Play(Tone(0.3f), Bus::Sound, 1, 0, 7);
    EXPECT_EQ(mixer.Voices(), 2u);
}

}  // namespace
