/*
 * Looks for the named scene on the first frame and destroys its own object, at once if the scene
 * is found, otherwise after the awaited load.
 */
#include "framework/scene_watchdog.h"

#include "engine/log.h"

namespace Gameplay {

void SceneWatchdog::OnFirstFrame() {
    if (engine::Current().FindScene(scene)) {
        engine::Current().Destroy(&Owner());
        return;
    }
    StartRoutine(LoadMissingScene());
}

engine::Routine SceneWatchdog::LoadMissingScene() {
    co_await engine::WaitFor(engine::Current().LoadSceneAsync(scene, engine::LoadMode::Beside));
    engine::Log::Info("SceneWatchdog: loaded " + scene);
    engine::Current().Destroy(&Owner());
}

}  // namespace Gameplay
