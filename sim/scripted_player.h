#pragma once
// A scripted player for the real game code, headless at accelerated time: it taps the building at a
// steady rate (with the tap combo: taps 10 to 14 of every 15 quick taps pay double), buys the cheapest
// useful thing after every payment (the next step of an unfinished element, a level of an element with
// a built step, a tap-reward level), optionally watches adverts for income and time-machine boosts,
// collects offline income as the bonus window does, and now and then leaves the game for a while.
// Landmarks are built one after the other in catalogue order, each new one with its start bonus.
//
// Everything runs through the game's own controllers (progress, balance, income, boosts, adverts) in a
// fresh engine with a data folder of its own; only the buying and tapping decisions are the player's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Sim {

struct PlayerSettings {
    double tapsPerSecond = 3;
    bool watchAdverts = false;
    double adSeconds = 5;
    // Seconds away from the game, one pause after every `playBetweenPauses` seconds of play, in turn.
    std::vector<double> offlinePauses;
    double playBetweenPauses = 600;
    size_t buildingsToPlay = SIZE_MAX;
    double maxSecondsPerBuilding = 24 * 3600;
    // Quick taps closer than this keep the combo going.
    double comboWindow = 1;
    int comboStart = 10;
    int comboFinish = 15;
    double comboMultiplier = 2;
    // Balance table text to play with instead of the shipped one (empty: shipped).
    std::string balanceTable;
};

struct LandmarkResult {
    std::string name;
    double seconds = 0;      // game time in play, from taking the building to its last step
    double awaySeconds = 0;  // time spent away meanwhile
    bool finished = false;
    long taps = 0;
    long purchases = 0;
    int adverts = 0;           // rewarded adverts watched to the end
    double offlineIncome = 0;  // collected on returning
    double incomePerSecond = 0;  // at the end, boosts included
    int moneySoftIncrementLevel = 0;
    // Seconds of play it took to build the middle tenth of the landmark's steps (from 45 % to 55 %) and
    // its last tenth (from 90 % to all): a finale slower than the middle drags.
    double middleTenthSeconds = 0;
    double lastTenthSeconds = 0;
    // Soft money earned meanwhile (income, taps and offline income; not the start bonus), and the part
    // of it that taps paid.
    double earned = 0;
    double tapIncome = 0;

    double TapShare() const { return earned > 0 ? tapIncome / earned : 0; }
};

class ScriptedPlayer {
public:
    // Registers the data assets the game needs; the default is the shipped content.
    using WorldSetup = std::function<void(engine::Engine&)>;

    explicit ScriptedPlayer(PlayerSettings settings, WorldSetup setup = {});
    std::vector<LandmarkResult> Run();

private:
    PlayerSettings settings;
    WorldSetup setup;
};

}  // namespace Sim
