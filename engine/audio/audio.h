#pragma once
// The game's sound: effects and a music loop by name, with the player's volumes. Game code calls
// Audio::Play("coin") and never sees the device; the platform backend (the desktop window) attaches an
// output that pulls mixed samples from Audio::Mix on its own thread.
//
// Without an output (headless runs, a machine without sound) nothing is synthesised or mixed and Play
// only counts what would have played. Sounds are registered as recipes; they are made when an output
// is attached, once. Main thread only, except Mix.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class Audio {
public:
    using Recipe = std::function<std::vector<float>()>;

    // A sound by name: its recipe (mono samples at audio::sampleRate) and its bus. A name registered
    // again replaces the earlier sound.
    static void Register(std::string name, audio::Bus bus, Recipe recipe);
    static bool IsRegistered(std::string_view name);

    // Plays an effect once; gain scales its level, pan runs from -1 (left) to 1 (right). An unknown name
    // is logged once and ignored.
    static void Play(std::string_view name, float gain = 1, float pan = 0);
    // Loops a music sound until StopMusic or another PlayMusic.
    static void PlayMusic(std::string_view name);
    static void StopMusic();

    // The player's levels, 0 to 1; muted silences everything without losing them.
    static void SetVolume(audio::Bus bus, float volume);
    static float Volume(audio::Bus bus);
    static void SetMuted(bool muted);
    static bool IsMuted();
    // Whether the game goes quiet while its window has no focus, and whether it has focus now.
    static void SetMuteWhenUnfocused(bool mute);
    static void SetFocused(bool focused);
    // The gain that reaches the output now: 0 when muted, unfocused (if that mutes) or both volumes 0.
    static float MasterGain();

    // The backend: synthesises every registered sound, starts the music that was asked for, and from
    // then on Play reaches the mixer. Detach stops everything.
    static void AttachOutput();
    static void DetachOutput();
    static bool HasOutput();
    // Called by the output's thread: `frames` stereo frames, interleaved.
    static void Mix(float* out, size_t frames);

    // How many times a sound was asked to play since the count was last cleared (with or without an
    // output), for tests and for the log.
    static int PlayCount(std::string_view name);
    static void ClearPlayCounts();
    static std::string CurrentMusic();
};

}  // namespace engine
