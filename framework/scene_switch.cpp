/*
 * Keeps the hand-over record for screen changes and passes each request to the plugged-in loader.
 * The record and the shown flag belong to the current engine, while the loader is kept for the
 * whole process. SetLoader must therefore run before the first request, or that request is only
 * logged.
 */
#include "framework/scene_switch.h"

#include <utility>

#include "engine/fresh_static.h"
#include "engine/log.h"

namespace Common {
namespace {

struct State {
    std::string buildingName;
    int slotId = 0;
    bool screenShown = false;
};

State& Switch() { return engine::FreshStatic<SceneSwitch, State>(); }

// Code, not state: plugged in once when the program starts, so it outlives every engine.
SceneSwitch::Loader& TheLoader() {
    static SceneSwitch::Loader loader;
    return loader;
}

void Load(bool gameplay) {
    const SceneSwitch::Loader& loader = TheLoader();
    if (!loader) {
        engine::Log::Warning(std::string("SceneSwitch: nothing carries out screen changes, ignored a request for ") +
                             (gameplay ? "Gameplay" : "Earth"));
        return;
    }
    loader(gameplay);
}

}  // namespace

std::string& SceneSwitch::BuildingName() { return Switch().buildingName; }
int& SceneSwitch::SlotID() { return Switch().slotId; }

void SceneSwitch::ToGameplay(std::string buildingName, int slotId) {
    // Recorded before loading, so the loader and the screen it starts can read the new target. It
    // stays recorded even when no loader is set.
    SetTarget(std::move(buildingName), slotId);
    Load(true);
}

void SceneSwitch::ToEarth() { Load(false); }

void SceneSwitch::SetTarget(std::string buildingName, int slotId) {
    Switch().buildingName = std::move(buildingName);
    Switch().slotId = slotId;
}

bool SceneSwitch::IsScreenShown() { return Switch().screenShown; }
void SceneSwitch::SetScreenShown(bool shown) { Switch().screenShown = shown; }

void SceneSwitch::SetLoader(Loader loader) { TheLoader() = std::move(loader); }

}  // namespace Common
