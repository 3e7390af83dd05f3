#pragma once
// Makes sure a scene is loaded: placed in a scene that needs another one beside it, it loads that scene
// when it is missing, then removes itself.

#include <string>

#include "engine/engine.h"

namespace Gameplay {

class SceneWatchdog : public engine::Cloneable<SceneWatchdog> {
public:
    std::string scene;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine LoadMissingScene();
};

}  // namespace Gameplay
