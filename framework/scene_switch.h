#pragma once
// The game's request to change screens: the globe, or the gameplay screen showing a building in a globe
// slot. Game code anywhere asks through here; the start-up's loading screen plugs itself in as the one that
// carries requests out (with its bar and its rule that a second request during a switch is ignored), so no
// game folder needs to know the start-up. The building and slot asked for last are the one record of the
// hand-over from the globe to the gameplay screen. Main thread only; every value starts afresh with a new
// engine.

#include <functional>
#include <string>

namespace Common {

class SceneSwitch {
public:
    // Carries out a request: true for the gameplay screen, false for the globe.
    using Loader = std::function<void(bool gameplay)>;

    // The building the gameplay screen is to show and its globe slot (read when that screen starts).
    static std::string& BuildingName();
    static int& SlotID();

    // Asks for the gameplay screen with this building in this slot.
    static void ToGameplay(std::string buildingName, int slotId);
    // Asks for the globe.
    static void ToEarth();
    // Records the building and slot without switching, for a screen that loads the gameplay scene itself.
    static void SetTarget(std::string buildingName, int slotId);

    // Whether a screen is up: the globe's or the gameplay screen's start-up finished and no switch has
    // begun since. Each screen's start-up sets it; the one that carries out switches clears it.
    static bool IsScreenShown();
    static void SetScreenShown(bool shown);

    // Plugs in what carries requests out; set once, when the program starts.
    static void SetLoader(Loader loader);
};

}  // namespace Common
