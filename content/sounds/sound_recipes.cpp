/*
 * Builds the game's sound effects and its looping music in code, as buffers of float samples. Each
 * recipe adds notes to an empty buffer through the engine's synth, overlapping or staggering them
 * by start time. The effects then pass through a shared levelling step, while the music folds its
 * tail onto its start and is normalised by peak alone. Registration hands the recipe functions to
 * the audio system under string names, with effects and music on separate buses, and then starts
 * the music.
 */
#include "content/sounds/sound_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"

namespace content::sounds {
namespace {

using engine::audio::Envelope;
using engine::audio::Note;
using engine::audio::Wave;
using Buffer = std::vector<float>;

// Effects are matched by loudness (their RMS over the part that sounds), each kept below a peak so no
// short click stands out.
Buffer Levelled(Buffer buffer, float rms, float maxPeak) {
    const float level = engine::audio::Rms(buffer);
    // A silent buffer has a level of 0 and is left as it is, since dividing by it would fill the
    // samples with infinities or NaN.
    if (level > 0)
        for (float& s : buffer) s *= rms / level;
    // The peak is measured after the loudness gain, because that gain can push it over the limit.
    // With a target of 0.10, a buffer measured at 0.05 is doubled, so a peak of 0.3 becomes 0.6
    // and exceeds a limit of 0.45. The limit wins over the loudness target.
    float peak = 0;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    if (peak > maxPeak) engine::audio::NormalizePeak(buffer, maxPeak);
    return buffer;
}

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
float Midi(int note) { return 440.0f * std::exp2((static_cast<float>(note) - 69) / 12.0f); }

Buffer Brick() {
    Buffer b;
    engine::audio::AddNote(b, {Wave::Triangle, 190, 120, 0, 0.03f, 1, {0.003f, 0.05f, 0, 0.05f}, 1400});
    engine::audio::AddNote(b, {Wave::Noise, 1, 0, 0, 0.01f, 0.35f, {0.002f, 0.02f, 0, 0.02f}, 900});
    return Levelled(b, 0.10f, 0.45f);
}

Buffer Slice() {
    Buffer b;
    engine::audio::AddNote(b, {Wave::Noise, 1, 0, 0, 0.16f, 0.5f, {0.05f, 0.1f, 0.3f, 0.12f}, 1800});
    engine::audio::AddNote(b, {Wave::Sine, 520, 780, 0, 0.18f, 0.5f, {0.04f, 0.12f, 0.2f, 0.1f}, 0});
    return Levelled(b, 0.07f, 0.35f);
}

Buffer Coin() {
    Buffer b;
    const Envelope ping{0.004f, 0.12f, 0, 0.12f};
    engine::audio::AddNote(b, {Wave::Sine, Midi(83), 0, 0, 0.05f, 0.8f, ping, 0});
    // Starts at 0.06 s, just after the first note's 0.05 s, and five semitones higher: about 988
    // Hz, then 1319 Hz.
    engine::audio::AddNote(b, {Wave::Triangle, Midi(88), 0, 0.06f, 0.12f, 0.7f, ping, 5000});
    return Levelled(b, 0.08f, 0.4f);
}

Buffer Purchase() {
    Buffer b;
    engine::audio::AddNote(b, {Wave::Sine, 480, 760, 0, 0.06f, 1, {0.004f, 0.06f, 0, 0.06f}, 0});
    // Both frequencies are twice those of the layer above, so the quieter layer stays an octave
    // over it.
    engine::audio::AddNote(b, {Wave::Triangle, 960, 1520, 0, 0.04f, 0.3f, {0.004f, 0.04f, 0, 0.04f}, 4000});
    return Levelled(b, 0.09f, 0.4f);
}

Buffer HoldRepeat() {
    Buffer b;
    engine::audio::AddNote(b, {Wave::Sine, 1250, 1100, 0, 0.012f, 1, {0.003f, 0.02f, 0, 0.02f}, 0});
    return Levelled(b, 0.05f, 0.25f);
}

Buffer ElementDone() {
    Buffer b;
    const std::array<int, 4> notes{72, 76, 79, 84};
    // The notes start 0.09 s apart, at 0, 0.09, 0.18 and 0.27 s, and overlap into a rising major
    // chord.
    for (size_t i = 0; i < notes.size(); ++i)
        engine::audio::AddNote(b, {Wave::Triangle, Midi(notes[i]), 0, 0.09f * static_cast<float>(i), 0.08f, 1,
                                   {0.006f, 0.2f, 0.25f, 0.3f}, 3500});
    return Levelled(b, 0.09f, 0.4f);
}

Buffer Fireworks() {
    Buffer b;
    // A soft thump, then a shower of crackles.
    engine::audio::AddNote(b, {Wave::Noise, 1, 0, 0, 0.05f, 1, {0.01f, 0.35f, 0, 0.3f}, 500, 0, 0, 7});
    for (int i = 0; i < 14; ++i) {
        // The remainder runs 0, 2, 4, 1, 3 and repeats, so the gaps are uneven but the order
        // holds: the first crackles fall at 0.12, 0.191, 0.262, 0.268 and 0.339 s.
        const float at = 0.12f + 0.045f * static_cast<float>(i) + 0.013f * static_cast<float>((i * 7) % 5);
        engine::audio::AddNote(b, {Wave::Noise, 1, 0, at, 0.01f, 0.35f, {0.002f, 0.03f, 0, 0.03f}, 3000, 0, 0,
                                   static_cast<uint32_t>(11 + i)});
    }
    return Levelled(b, 0.08f, 0.4f);
}

Buffer WindowOpen() {
    Buffer b;
    const Envelope bell{0.01f, 0.25f, 0, 0.2f};
    engine::audio::AddNote(b, {Wave::Sine, Midi(76), 0, 0, 0.05f, 0.7f, bell, 0});
    engine::audio::AddNote(b, {Wave::Sine, Midi(83), 0, 0.035f, 0.05f, 0.5f, bell, 0});
    return Levelled(b, 0.06f, 0.3f);
}

Buffer WheelTick() {
    Buffer b;
    engine::audio::AddNote(b, {Wave::Triangle, 2100, 1500, 0, 0.006f, 1, {0.002f, 0.012f, 0, 0.012f}, 6000});
    return Levelled(b, 0.05f, 0.25f);
}

// Sixteen seconds: eight chords of two seconds each with a slow pad, a bass note and a soft plucked
// arpeggio. Tails that run past the end are folded back onto the start, so the loop joins seamlessly.
Buffer Music() {
    constexpr float bar = 2.0f;
    const std::array<std::array<int, 3>, 8> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                                    {60, 64, 67}, {52, 55, 59}, {53, 57, 60}, {55, 59, 62}}};
    Buffer b;
    for (size_t c = 0; c < chords.size(); ++c) {
        const float at = bar * static_cast<float>(c);
        for (int note : chords[c])
            engine::audio::AddNote(b, {Wave::Triangle, Midi(note), 0, at, bar - 0.2f, 0.22f, {0.6f, 0.4f, 0.7f, 0.9f},
                                       1200, 0.2f, 0.08f});
        // Each chord lists its lowest note first; the bass plays it two octaves down, so 60
        // becomes 36.
        engine::audio::AddNote(b, {Wave::Sine, Midi(chords[c][0] - 24), 0, at, bar - 0.3f, 0.35f, {0.08f, 0.5f, 0.5f, 0.5f}});
        const std::array<int, 4> pattern{0, 1, 2, 1};
        // Eight steps of 0.25 s fill one bar exactly, so a change to the bar length needs a
        // matching change here. The first chord plays 72, 76, 79, 76, twice.
        for (int step = 0; step < 8; ++step) {
            const int note = chords[c][static_cast<size_t>(pattern[static_cast<size_t>(step % 4)])] + 12;
            engine::audio::AddNote(b, {Wave::Triangle, Midi(note), 0, at + 0.25f * static_cast<float>(step), 0.05f, 0.12f,
                                       {0.01f, 0.25f, 0, 0.3f}, 2200});
        }
    }
    const size_t length = static_cast<size_t>(bar * chords.size() * engine::audio::sampleRate);
    // Must run before the resize, which discards everything past the loop's end. A tail has to be
    // shorter than the loop itself, or its excess would land beyond the end and be cut.
    for (size_t i = length; i < b.size(); ++i) b[i - length] += b[i];
    b.resize(length);
    // Comes last because the folded tails add to the opening samples and can raise the peak.
    engine::audio::NormalizePeak(b, 0.3f);
    return b;
}

}  // namespace

void RegisterSounds() {
    using engine::Audio;
    using engine::audio::Bus;
    Audio::Register("brick", Bus::Sound, Brick);
    Audio::Register("slice", Bus::Sound, Slice);
    Audio::Register("coin", Bus::Sound, Coin);
    Audio::Register("purchase", Bus::Sound, Purchase);
    Audio::Register("hold", Bus::Sound, HoldRepeat);
    Audio::Register("element_done", Bus::Sound, ElementDone);
    Audio::Register("fireworks", Bus::Sound, Fireworks);
    Audio::Register("window", Bus::Sound, WindowOpen);
    Audio::Register("wheel_tick", Bus::Sound, WheelTick);
    Audio::Register(std::string(musicName), Bus::Music, Music);
    // Follows the registration of the same name, so the track is known when it is asked for.
    Audio::PlayMusic(musicName);
}

}  // namespace content::sounds
