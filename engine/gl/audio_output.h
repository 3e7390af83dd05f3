#pragma once
// The desktop's sound device: SDL's audio, 44.1 kHz stereo 16-bit, pulling mixed samples from
// engine::Audio on SDL's audio thread. Which device SDL uses follows its own rules (SDL_AUDIODRIVER
// picks a driver: "disk" writes the samples to SDL_DISKAUDIOFILE, which is how tests listen without a
// speaker). Without any device the game simply stays silent.

#include <string>

namespace engine::gl {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device and attaches it to engine::Audio; false, with the reason, when there is
    // none.
    bool Open(std::string* error);
    void Close();
    bool IsOpen() const { return device_ != 0; }

private:
    unsigned device_ = 0;  // SDL_AudioDeviceID
    bool subsystemStarted_ = false;
};

}  // namespace engine::gl
