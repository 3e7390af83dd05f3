#pragma once
// PROVISIONAL: replaced by the services branch.
#include "engine/data_folder.h"
namespace engine {
class Settings {
public:
    explicit Settings(DataFolder&) {}
    void Load() {}
    bool IsDirty() const { return false; }
    bool Save() { return true; }
};
}  // namespace engine
