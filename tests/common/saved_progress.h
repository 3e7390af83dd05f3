#pragma once
// Saved progress written as the game writes it, before the progress loads: the global slot with the
// owned buildings in order, and for each finished one its building slot with every element at its
// full count.

#include <string>
#include <vector>

#include "engine/engine.h"

namespace testing_support {

struct OwnedSave {
    std::string name;
    int slot = 0;
    bool complete = false;
};

// False when a file could not be written.
bool WriteSavedProgress(engine::Engine& engine, const std::vector<OwnedSave>& owned);

}  // namespace testing_support
