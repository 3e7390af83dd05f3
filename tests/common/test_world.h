#pragma once
// The small worlds the headless fixtures start the game in: a few elements, landmarks made of them, a
// balance table of the test's own and, on top, the player's progress. Each fixture describes its world
// in data; this one builder registers it, so every fixture builds its world the same way.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "data/color.h"

namespace testing_support {

struct TestWorld {
    struct Landmark {
        std::string name;
        std::vector<std::pair<std::string, int>> steps;  // element name, number of steps, in build order
    };
    std::vector<std::string> elements;
    std::vector<Landmark> landmarks;                 // in catalogue order
    std::string balanceTable;                        // read as soon as the balance loads...
    std::string balanceUrl;                          // ...unless the balance downloads it from here
    std::vector<std::pair<std::string, std::string>> boosts;  // name, definition (JSON)
    Common::Color colour{0.5f, 0.5f, 0.5f, 1};      // of every element of every landmark
};

// Registers the world's elements, landmarks, balance and boosts, and the progress, with the engine's
// assets. The world is copied: the assets load from the copy whenever they are first asked for.
void RegisterWorld(engine::Assets& assets, const TestWorld& world);

}  // namespace testing_support
