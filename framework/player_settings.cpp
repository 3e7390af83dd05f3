/*
 * Keeps the player's choices in the engine's stored settings and passes them on to the audio, the
 * number format, the interface and the window. Getters of stored choices check the value at every
 * read and answer a default for a bad one, without rewriting the entry. Setters store and apply
 * the choice and raise OnChanged last. Full screen and frame cap differ: their getters ask the
 * window. Apply hands the stored choices out without raising the event.
 */
#include "framework/player_settings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/ui/ui_system.h"
#include "engine/window_controls.h"

namespace Common {
namespace {

struct Warned {
    std::set<std::string, std::less<>> keys;
};

// Null while no engine runs: the readers below then answer their defaults and the writers drop the
// value.
engine::Settings* Stored() { return engine::Engine::HasCurrent() ? &engine::Current().GetSettings() : nullptr; }

// A bad stored value is said once per run and replaced by the default when read.
void WarnOnce(std::string_view key, const std::string& expected, const std::string& became) {
    auto& warned = engine::FreshStatic<Warned>().keys;
    // emplace reports false for a key already in the set, so a setting read every frame is logged
    // once, not every frame.
    if (!warned.emplace(key).second) return;
    engine::Settings* s = Stored();
    engine::Log::Warning("Settings: stored value \"" + std::string(key) + "\" = " + (s ? s->Shown(key) : "?") +
                         " is not " + expected + "; it became " + became);
}

float StoredFloat(std::string_view key, float low, float high, float fallback) {
    engine::Settings* s = Stored();
    if (!s || !s->HasKey(key)) return fallback;
    // The fallback is NaN because it fails isfinite below: an entry answered with the fallback is
    // then reported as bad instead of passing for a real number.
    const float value = s->GetFloat(key, std::nanf(""));
    if (std::isfinite(value) && value >= low && value <= high) return value;
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", static_cast<double>(low), static_cast<double>(high));
    char became[32];
    std::snprintf(became, sizeof became, "%g", static_cast<double>(fallback));
    WarnOnce(key, range, became);
    return fallback;
}

int StoredInt(std::string_view key, int low, int high, int fallback) {
    engine::Settings* s = Stored();
    if (!s || !s->HasKey(key)) return fallback;
    // low - 1 is just outside the range, so an entry answered with the fallback is reported as
    // bad; for a flag, with range 0 to 1, it is -1. low must therefore be above the smallest int.
    const int value = s->GetInt(key, low - 1);
    if (value >= low && value <= high) return value;
    WarnOnce(key, "a whole number from " + std::to_string(low) + " to " + std::to_string(high), std::to_string(fallback));
    return fallback;
}

// A stored 2 is neither on nor off: it fails the range 0 to 1 and the fallback is used.
bool StoredFlag(std::string_view key, bool fallback) { return StoredInt(key, 0, 1, fallback ? 1 : 0) == 1; }

void Changed() { PlayerSettings::OnChanged().Raise(); }

// Applies all four audio choices whichever one changed, and takes them from the getters, so the
// audio receives checked values only.
void ApplyAudio() {
    engine::Audio::SetVolume(engine::audio::Bus::Sound, PlayerSettings::SoundVolume());
    engine::Audio::SetVolume(engine::audio::Bus::Music, PlayerSettings::MusicVolume());
    engine::Audio::SetMuted(PlayerSettings::Muted());
    engine::Audio::SetMuteWhenUnfocused(PlayerSettings::MuteWhenUnfocused());
}

void StoreFloat(std::string_view key, float value) {
    if (engine::Settings* s = Stored()) s->SetFloat(key, value);
}

void StoreInt(std::string_view key, int value) {
    if (engine::Settings* s = Stored()) s->SetInt(key, value);
}

}  // namespace

float PlayerSettings::SoundVolume() { return StoredFloat(soundVolumeKey, 0, 1, defaultSoundVolume); }
void PlayerSettings::SetSoundVolume(float volume) {
    // NaN has to be caught before clamp, which would let it through. A volume of 1.5 is stored as
    // 1, but infinity becomes the default.
    StoreFloat(soundVolumeKey, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaultSoundVolume);
    // Has to follow the store, since ApplyAudio reads the volume back from the settings.
    ApplyAudio();
    Changed();
}

float PlayerSettings::MusicVolume() { return StoredFloat(musicVolumeKey, 0, 1, defaultMusicVolume); }
void PlayerSettings::SetMusicVolume(float volume) {
    StoreFloat(musicVolumeKey, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaultMusicVolume);
    ApplyAudio();
    Changed();
}

bool PlayerSettings::Muted() { return StoredFlag(mutedKey, false); }
void PlayerSettings::SetMuted(bool muted) {
    StoreInt(mutedKey, muted ? 1 : 0);
    ApplyAudio();
    Changed();
}

bool PlayerSettings::MuteWhenUnfocused() { return StoredFlag(muteUnfocusedKey, true); }
void PlayerSettings::SetMuteWhenUnfocused(bool mute) {
    StoreInt(muteUnfocusedKey, mute ? 1 : 0);
    ApplyAudio();
    Changed();
}

Notation PlayerSettings::NumberNotation() {
    // The range check makes the cast sound: a stored 5 is above Scientific (2), so 0 is used,
    // which is Letters.
    return static_cast<Notation>(StoredInt(notationKey, 0, static_cast<int>(Notation::Scientific), 0));
}
void PlayerSettings::SetNumberNotation(Notation notation) {
    StoreInt(notationKey, static_cast<int>(notation));
    // Read back instead of passing the argument on, so a number outside the enum reaches the
    // format as Letters.
    NumberFormat::SetNotation(NumberNotation());
    Changed();
}

bool PlayerSettings::ReducedMotion() { return StoredFlag(reducedMotionKey, false); }
// Nothing is pushed out here; whoever animates has to ask ReducedMotion or listen to OnChanged.
void PlayerSettings::SetReducedMotion(bool reduced) {
    StoreInt(reducedMotionKey, reduced ? 1 : 0);
    Changed();
}

float PlayerSettings::UiScale() { return StoredFloat(uiScaleKey, minUiScale, maxUiScale, 1); }
void PlayerSettings::SetUiScale(float scale) {
    StoreFloat(uiScaleKey, std::isfinite(scale) ? std::clamp(scale, minUiScale, maxUiScale) : 1.0f);
    // The interface gets the scale as read back, so this too has to come after the store.
    if (engine::Engine::HasCurrent()) engine::Current().Ui().SetUserScale(UiScale());
    Changed();
}

// The window's own state, which can differ from the stored choice; the stored one is read back
// here only by Apply, when there is no window.
bool PlayerSettings::Fullscreen() { return engine::WindowControls::Current().IsFullscreen(); }
void PlayerSettings::SetFullscreen(bool on) {
    engine::WindowControls::Current().SetFullscreen(on);
    StoreInt(fullscreenKey, on ? 1 : 0);
    Changed();
}

int PlayerSettings::FrameCap() { return engine::WindowControls::Current().FrameCap(); }
void PlayerSettings::SetFrameCap(int framesPerSecond) {
    // Clamped once for both uses, so the window and the settings receive the same cap.
    const int cap = std::clamp(framesPerSecond, minFrameCap, maxFrameCap);
    engine::WindowControls::Current().SetFrameCap(cap);
    StoreInt(frameCapKey, cap);
    Changed();
}

// Can be repeated, as it only reads the settings. When there is a real window, its full screen and
// frame cap are left as they are.
void PlayerSettings::Apply() {
    ApplyAudio();
    // Headless the stand-in keeps the stored window choices, as a window would show them.
    if (engine::WindowControls& window = engine::WindowControls::Current(); !window.HasWindow()) {
        window.SetFrameCap(StoredInt(frameCapKey, minFrameCap, maxFrameCap, defaultFrameCap));
        window.SetFullscreen(StoredFlag(fullscreenKey, false));
    }
    NumberFormat::SetNotation(NumberNotation());
    if (engine::Engine::HasCurrent()) engine::Current().Ui().SetUserScale(UiScale());
}

// One event for all settings, without arguments: a listener is not told which choice changed and
// has to read again those it uses.
engine::Event<>& PlayerSettings::OnChanged() { return engine::FreshStatic<PlayerSettings, engine::Event<>>(); }

}  // namespace Common
