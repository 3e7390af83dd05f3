#pragma once
// The game's sounds, made in code: the effects (brick, slice, coin, purchase, hold, element, fireworks,
// window, wheel tick) and the quiet music loop, registered by name with the engine's audio.

#include <string_view>

namespace content::sounds {

inline constexpr std::string_view musicName = "music";

// Registers every sound and asks for the music; nothing is synthesised until a sound device is there.
void RegisterSounds();

}  // namespace content::sounds
