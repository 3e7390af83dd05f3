/*
 * Renders notes into a mono buffer and offers whole-buffer passes for level and edges. For each
 * sample AddNote works out the pitch, advances the phase, reads WaveAt, filters the result and
 * scales it by EnvelopeAt. Notes are added, so they can overlap into chords, and their sum may
 * pass 1 until NormalizePeak scales it. Phase, filter and noise state belong to one call, so equal
 * input gives equal sound.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr float minAttack = 0.004f;

float EnvelopeAt(const Envelope& e, float duration, float t) {
    const float attack = std::max(e.attack, minAttack);
    if (t < attack) {
        // A quarter sine: softer than a straight ramp at the start.
        return std::sin(0.5f * std::numbers::pi_v<float> * t / attack);
    }
    float level = 1;
    if (t < attack + e.decay) level = 1 - (1 - e.sustain) * (t - attack) / std::max(e.decay, 1e-6f);
    else level = e.sustain;
    // Without a decay, a sustain of 0 would silence the note straight after its attack; it holds
    // full level until the release instead.
    if (e.decay <= 0 && t >= attack) level = e.sustain > 0 ? e.sustain : 1;
    // The recursive call below passes the duration itself, which fails this test, so it goes one
    // level deep.
    if (t > duration) {
        const float r = (t - duration) / std::max(e.release, minAttack);
        // The level the note had when its release began, falling to zero.
        const float atRelease = EnvelopeAt(e, duration, std::min(duration, t));
        // Squared fall: halfway through the release a quarter of the level is left.
        return r >= 1 ? 0 : atRelease * (1 - r) * (1 - r);
    }
    return level;
}

float WaveAt(Wave wave, float phase, uint32_t& noise) {
    const float twoPi = 2 * std::numbers::pi_v<float>;
    switch (wave) {
        case Wave::Sine: return std::sin(twoPi * phase);
        // Expects a phase from 0 to 1: -1 at phase 0, up to 1 at 0.5, then back.
        case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
        case Wave::SoftSquare: return std::tanh(3 * std::sin(twoPi * phase)) * 0.8f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result lies in
            // [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }
    return 0;
}

}  // namespace

void AddNote(std::vector<float>& buffer, const Note& note) {
    // The negated comparisons also turn away NaN, which would otherwise reach the size
    // calculation.
    if (!(note.duration >= 0) || !(note.frequency > 0) || !(note.start >= 0)) return;
    const float release = std::max(note.envelope.release, minAttack);
    const size_t first = static_cast<size_t>(note.start * sampleRate);
    const size_t count = static_cast<size_t>((note.duration + release) * sampleRate) + 1;
    if (buffer.size() < first + count) buffer.resize(first + count, 0.0f);
    const float endFrequency = note.endFrequency > 0 ? note.endFrequency : note.frequency;
    // Includes the release, so a pitch glide goes on while the note fades: with the default times
    // it is two thirds done when the release begins.
    const float total = note.duration + release;
    // One-pole low-pass coefficient for the cut-off.
    const float alpha = note.lowpass > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * note.lowpass / sampleRate) : 1;
    double phase = 0;
    float filtered = 0;
    uint32_t noise = note.seed;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float progress = std::min(t / std::max(total, 1e-6f), 1.0f);
        // A glide in pitch, even in semitones rather than in Hz.
        float frequency = note.frequency * std::pow(endFrequency / note.frequency, progress);
        // Depth is divided by 12 because exp2 works in octaves; a depth of 1 swings the pitch by a
        // factor of about 1.06 each way.
        if (note.vibratoHz > 0)
            frequency *= std::exp2(note.vibratoDepth / 12 * std::sin(2 * std::numbers::pi_v<float> * note.vibratoHz * t));
        // Summing steps keeps the wave continuous while the pitch changes; frequency times t would
        // jump. The wrap keeps the phase small, so long notes lose no precision.
        phase += frequency / sampleRate;
        phase -= std::floor(phase);
        const float raw = WaveAt(note.wave, static_cast<float>(phase), noise);
        filtered += alpha * (raw - filtered);
        buffer[first + i] += filtered * note.gain * EnvelopeAt(note.envelope, note.duration, t);
    }
}

void NormalizePeak(std::vector<float>& buffer, float peak) {
    float largest = 0;
    for (float s : buffer) largest = std::max(largest, std::fabs(s));
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : buffer) s *= scale;
}

float Rms(const std::vector<float>& buffer) {
    if (buffer.empty()) return 0;
    // Summed in double so that small squares are not lost in a long buffer.
    double sum = 0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void FadeEdges(std::vector<float>& buffer, float seconds) {
    // Capped at half the buffer so the two fades never overlap. With n = 4 the gains from each
    // edge inwards are 0, 0.25, 0.5 and 0.75.
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

}  // namespace engine::audio
