#pragma once
// Sounds made in code: notes with an envelope, a waveform, a pitch glide and a gentle low-pass, added
// into a mono buffer at the mixer's rate. Everything the game plays is built from these, so no recording
// ships with it. Pure functions; any thread.

#include <cstdint>
#include <vector>

namespace engine::audio {

inline constexpr int sampleRate = 44100;

enum class Wave { Sine, Triangle, SoftSquare, Noise };

// Attack, decay and release in seconds; sustain is a level from 0 to 1. The attack is never shorter
// than a few milliseconds, so no note starts with a click.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.0f;
    float release = 0.05f;
};

struct Note {
    Wave wave = Wave::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 0;    // Hz at the end of the note; 0: no glide
    float start = 0;           // seconds into the buffer
    float duration = 0.1f;     // seconds before the release begins
    float gain = 1;
    Envelope envelope;
    float lowpass = 0;         // cut-off in Hz of a one-pole low-pass; 0: none
    float vibratoHz = 0;       // a slow wobble of the pitch, for the music's pads
    float vibratoDepth = 0;    // in semitones
    uint32_t seed = 1;         // of the noise
};

// Grows the buffer as needed and adds the note into it.
void AddNote(std::vector<float>& buffer, const Note& note);
// Scales the buffer so that its largest sample is `peak` (nothing for a silent buffer).
void NormalizePeak(std::vector<float>& buffer, float peak);
// The root mean square level of the buffer.
float Rms(const std::vector<float>& buffer);
// Fades the first and last `seconds` in and out, so a loop joins without a click.
void FadeEdges(std::vector<float>& buffer, float seconds);

}  // namespace engine::audio
