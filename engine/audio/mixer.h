#pragma once
// Mixes the sounds that play into the stereo samples a sound device asks for. Play and the volume
// setters come from the main thread, Mix from the device's own thread; a short lock keeps them apart.
//
// Levels: each bus (effects, music) has a volume, the whole a master gain; every change glides over a
// few milliseconds, so nothing clicks. The sum passes a soft limiter: the output never reaches full
// scale, however many sounds pile up.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::audio {

enum class Bus { Sound = 0, Music = 1 };

class Mixer {
public:
    using Clip = std::shared_ptr<const std::vector<float>>;  // mono samples at sampleRate

    // At most this many sounds at once; a further one replaces the oldest effect.
    static constexpr size_t maxVoices = 24;
    // A sound started again this soon after itself is dropped (a hold repeats steps 50 times a second).
    static constexpr double minRepeatSeconds = 0.035;
    // Samples above this level are bent back by the limiter.
    static constexpr float limiterKnee = 0.7f;

    // `key` tells repeats of one sound apart (any stable value, such as the clip's id).
    void Play(const Clip& clip, Bus bus, float gain, float pan, int key);
    // One clip loops on the music bus until stopped or replaced.
    void PlayMusic(const Clip& clip);
    void StopMusic();
    void SetBusVolume(Bus bus, float volume);
    // Everything: the player's mute, a window without focus.
    void SetMasterGain(float gain);
    void StopAll();

    // Fills `frames` stereo frames (interleaved left, right) in [-1, 1]. Silence when nothing plays.
    void Mix(float* out, size_t frames);
    // How many sounds play now.
    size_t Voices() const;

private:
    void HoldLevels();  // under the lock

    struct Voice {
        Clip clip;
        size_t position = 0;
        Bus bus = Bus::Sound;
        float left = 1, right = 1;
        int key = 0;
        bool loop = false;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float target_[2] = {1, 1};
    float current_[2] = {1, 1};
    float masterTarget_ = 1, master_ = 1;
    // The mix clock, in frames, and when each key last started.
    size_t clock_ = 0;
    std::vector<std::pair<int, size_t>> lastStart_;
};

// The limiter's curve: the identity up to the knee, then bending smoothly towards (never reaching) 1.
float Limit(float sample);

}  // namespace engine::audio
