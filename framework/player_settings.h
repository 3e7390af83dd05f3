#pragma once
// The player's comfort settings, kept in the engine's stored settings under the keys below and applied
// at once: sound levels and mute, the notation of large amounts, reduced motion, the size of the UI, and
// the window's frame cap and full screen. Apply() pushes every stored choice to the engine at start-up;
// each setter stores, applies and raises OnChanged. A stored value of the wrong type or out of range is
// logged once and read as the default. Main thread only.

#include <string_view>

#include "engine/event.h"
#include "framework/number_format.h"

namespace Common {

class PlayerSettings {
public:
    static constexpr std::string_view soundVolumeKey = "SoundVolume";
    static constexpr std::string_view musicVolumeKey = "MusicVolume";
    static constexpr std::string_view mutedKey = "SoundMuted";
    static constexpr std::string_view muteUnfocusedKey = "MuteWhenUnfocused";
    static constexpr std::string_view notationKey = "NumberNotation";
    static constexpr std::string_view reducedMotionKey = "ReducedMotion";
    static constexpr std::string_view uiScaleKey = "UiScale";
    static constexpr std::string_view fullscreenKey = "WindowFullscreen";
    static constexpr std::string_view frameCapKey = "MaxFramesPerSecond";

    static constexpr float defaultSoundVolume = 0.8f;
    static constexpr float defaultMusicVolume = 0.5f;
    static constexpr float minUiScale = 0.8f;
    static constexpr float maxUiScale = 1.25f;
    static constexpr int minFrameCap = 10;
    static constexpr int maxFrameCap = 1000;
    static constexpr int defaultFrameCap = 60;

    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static bool Muted();
    static void SetMuted(bool muted);
    static bool MuteWhenUnfocused();
    static void SetMuteWhenUnfocused(bool mute);
    static Notation NumberNotation();
    static void SetNumberNotation(Notation notation);
    // No camera drift, no screen shake, fewer particles.
    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);
    static float UiScale();
    static void SetUiScale(float scale);
    static bool Fullscreen();
    static void SetFullscreen(bool on);
    static int FrameCap();
    static void SetFrameCap(int framesPerSecond);

    // Every stored choice to the engine: audio, notation, UI scale, and the window if there is one.
    static void Apply();

    static engine::Event<>& OnChanged();
};

}  // namespace Common
