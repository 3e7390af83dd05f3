/*
 * Holds the sound registry, the player's levels and the mixer in one function-local state.
 * Register stores a recipe, Make turns it into a clip once an output exists, and Play or PlayMusic
 * hands that clip to the mixer. Settings and the wanted music are remembered without an output, so
 * AttachOutput can bring a silent game to the right sound in one go.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/log.h"

namespace engine {
namespace {

struct Sound {
    audio::Bus bus = audio::Bus::Sound;
    Audio::Recipe recipe;
    audio::Mixer::Clip clip;  // made when an output is attached
    // Fresh for each registration, so the mixer's repeat check treats a replaced sound as a new
    // one.
    int key = 0;
};

struct AudioState {
    std::map<std::string, Sound, std::less<>> sounds;
    std::map<std::string, int, std::less<>> playCounts;
    std::set<std::string, std::less<>> unknownLogged;
    std::string music;
    // Indexed by the Bus value: effects first, then music.
    float volumes[2] = {0.8f, 0.5f};
    bool muted = false;
    bool muteWhenUnfocused = true;
    bool focused = true;
    bool hasOutput = false;
    int nextKey = 1;
    audio::Mixer mixer;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void ApplyGains() {
    AudioState& s = State();
    s.mixer.SetBusVolume(audio::Bus::Sound, s.volumes[0]);
    s.mixer.SetBusVolume(audio::Bus::Music, s.volumes[1]);
    s.mixer.SetMasterGain(Audio::MasterGain());
}

// Runs the recipe at most once per registration. An empty recipe leaves the clip null, which the
// mixer ignores.
void Make(Sound& sound) {
    if (sound.clip || !sound.recipe) return;
    sound.clip = std::make_shared<const std::vector<float>>(sound.recipe());
}

// A name that is not registered stops the current loop instead of leaving the old music on.
void StartMusicIfAny() {
    AudioState& s = State();
    auto it = s.sounds.find(s.music);
    if (it == s.sounds.end()) {
        s.mixer.StopMusic();
        return;
    }
    Make(it->second);
    s.mixer.PlayMusic(it->second.clip);
}

}  // namespace

void Audio::Register(std::string name, audio::Bus bus, Recipe recipe) {
    AudioState& s = State();
    Sound sound{bus, std::move(recipe), nullptr, s.nextKey++};
    if (s.hasOutput) Make(sound);
    // A voice already playing shares ownership of the old clip and finishes with it; the
    // replacement is heard from the next start.
    s.sounds[std::move(name)] = std::move(sound);
}

bool Audio::IsRegistered(std::string_view name) { return State().sounds.count(name) > 0; }

void Audio::Play(std::string_view name, float gain, float pan) {
    AudioState& s = State();
    // Counted before the lookup and the output check, so unknown names and silent runs count too.
    auto counted = s.playCounts.find(name);
    if (counted == s.playCounts.end()) counted = s.playCounts.emplace(std::string(name), 0).first;
    ++counted->second;
    auto it = s.sounds.find(name);
    if (it == s.sounds.end()) {
        if (s.unknownLogged.emplace(name).second) Log::Warning("Audio: no sound named \"" + std::string(name) + "\"");
        return;
    }
    if (!s.hasOutput) return;
    Make(it->second);
    s.mixer.Play(it->second.clip, it->second.bus, gain, pan, it->second.key);
}

void Audio::PlayMusic(std::string_view name) {
    AudioState& s = State();
    // Asking for the current music again must not restart its loop.
    if (s.music == name) return;
    s.music = std::string(name);
    if (s.hasOutput) StartMusicIfAny();
}

void Audio::StopMusic() {
    State().music.clear();
    State().mixer.StopMusic();
}

void Audio::SetVolume(audio::Bus bus, float volume) {
    State().volumes[static_cast<int>(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyGains();
}

float Audio::Volume(audio::Bus bus) { return State().volumes[static_cast<int>(bus)]; }

void Audio::SetMuted(bool muted) {
    State().muted = muted;
    ApplyGains();
}

bool Audio::IsMuted() { return State().muted; }

void Audio::SetMuteWhenUnfocused(bool mute) {
    State().muteWhenUnfocused = mute;
    ApplyGains();
}

void Audio::SetFocused(bool focused) {
    State().focused = focused;
    ApplyGains();
}

// Gives just 0 or 1 from the mute and focus flags; the mixer applies the bus volumes separately.
float Audio::MasterGain() {
    const AudioState& s = State();
    if (s.muted || (s.muteWhenUnfocused && !s.focused)) return 0;
    return 1;
}

void Audio::AttachOutput() {
    AudioState& s = State();
    if (s.hasOutput) return;
    for (auto& [name, sound] : s.sounds) Make(sound);
    s.hasOutput = true;
    // Gains go in before the music: with no voice playing the mixer takes them at once, so the
    // loop does not start with a glide.
    ApplyGains();
    StartMusicIfAny();
}

// The music's name is kept, so the next AttachOutput starts it again from the beginning.
void Audio::DetachOutput() {
    AudioState& s = State();
    s.hasOutput = false;
    s.mixer.StopAll();
}

bool Audio::HasOutput() { return State().hasOutput; }

void Audio::Mix(float* out, size_t frames) { State().mixer.Mix(out, frames); }

int Audio::PlayCount(std::string_view name) {
    auto it = State().playCounts.find(name);
    return it == State().playCounts.end() ? 0 : it->second;
}

void Audio::ClearPlayCounts() { State().playCounts.clear(); }

std::string Audio::CurrentMusic() { return State().music; }

}  // namespace engine
