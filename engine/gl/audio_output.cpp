/*
 * Opens SDL's default playback device as 16-bit stereo and feeds it from Audio::Mix, with Fill
 * running on SDL's audio thread. Open attaches the output before it unpauses the device, and Close
 * closes the device before it detaches, so Fill runs only while the output is attached.
 */
#include "engine/gl/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"

namespace engine::gl {
namespace {

constexpr int framesPerCallback = 1024;  // about 23 ms

void Fill(void*, Uint8* stream, int length) {
    thread_local std::vector<float> mixed;
    // A frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer holds 1024 frames.
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(Sint16));
    mixed.resize(frames * 2);
    Audio::Mix(mixed.data(), frames);
    auto* out = reinterpret_cast<Sint16*>(stream);
    // Clamped before scaling, so a mixed 1.5 becomes 32767 instead of wrapping to a negative
    // sample.
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<Sint16>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(std::string* error) {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = audio::sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = framesPerCallback;
    wanted.callback = Fill;
    SDL_AudioSpec got{};
    // Exactly this format: SDL converts for a device that wants another.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        // With device_ at 0 this only undoes a subsystem start made above.
        Close();
        return false;
    }
    Audio::AttachOutput();  // synthesises the sounds before the first callback can ask for them
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a callback that is running
        device_ = 0;
        Audio::DetachOutput();
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

}  // namespace engine::gl
