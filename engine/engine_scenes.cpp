// Scenes of the engine: the registry, loads and unloads, the active and the persistent scene.
#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// --- scenes ----------------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, Scene::Builder builder) { builders_[std::move(name)] = std::move(builder); }

// Names need not be unique, as a scene can be loaded beside itself; the one loaded first wins.
Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// Accepts only a scene in `scenes_`; null or an unloaded scene leaves the active one as it was.
void Engine::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_)
        if (s.get() == scene) activeScene_ = scene;
}

// Destroys the roots from last to first, then parks the scene in `deadScenes_`, so pointers to it
// stay usable until the deferred destruction runs.
void Engine::UnloadNow(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    scene->loaded_ = false;
    while (scene->RootCount() > 0) DestroyNow(scene->Root(scene->RootCount() - 1));
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    // The oldest remaining scene takes over, or none.
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// An unknown name returns before anything is unloaded, so a failed Replace keeps the current
// scenes.
Scene* Engine::BuildScene(const std::string& name, LoadMode mode) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    if (mode == LoadMode::Replace)
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    scenes_.push_back(std::make_unique<Scene>(name, false));
    Scene* scene = scenes_.back().get();
    // Parentless objects made by the builder land in this scene. The outer value is restored
    // because a builder may itself load a scene.
    Scene* outer = buildingScene_;
    buildingScene_ = scene;
    builder->second(*scene);
    buildingScene_ = outer;
    scene->loaded_ = true;
    scene->running_ = true;
    // A scene loaded beside others becomes active, and restarts the scene clock, only when no
    // scene is active.
    if (mode == LoadMode::Replace || !activeScene_) {
        activeScene_ = scene;
        time_.sceneStartTime = time_.gameTime;
    }
    // Roots become active in order, now that the whole scene exists.
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->RefreshActivation();
    return scene;
}

bool Engine::LoadScene(const std::string& name, LoadMode mode) { return BuildScene(name, mode) != nullptr; }

// Queues the load for a later frame. An unknown name completes at once, with true meaning failure.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadMode mode) {
    auto op = std::make_shared<AsyncOperation>("load " + name);
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        op->Complete(true);
        return op;
    }
    sceneOps_.push_back({op, name, mode, nullptr, time_.frameCount});
    return op;
}

// Fails at once for a scene that is not loaded and for the last one left.
std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>("unload " + (scene ? scene->Name() : std::string("?")));
    bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (!loaded || scenes_.size() <= 1) {
        op->Complete(true);
        return op;
    }
    sceneOps_.push_back({op, {}, LoadMode::Beside, scene, time_.frameCount});
    return op;
}

// Runs requests from earlier frames only: one made in frame 10 runs in frame 11 at the soonest.
void Engine::RunSceneOps() {
    std::vector<PendingSceneOp> due;
    std::vector<PendingSceneOp> later;
    for (auto& op : sceneOps_) (op.requestFrame < time_.frameCount ? due : later).push_back(std::move(op));
    // Put back before any operation runs, so requests made by builders or hooks join the queue and
    // leave `due` alone.
    sceneOps_ = std::move(later);
    for (auto& op : due) {
        if (op.unload) {
            // Checked again, since an earlier operation in this batch, such as a Replace load, may
            // have unloaded the scene.
            bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == op.unload; });
            if (loaded && scenes_.size() > 1) UnloadNow(op.unload);
            op.op->Complete(!loaded);
        } else {
            op.op->Complete(BuildScene(op.name, op.mode) == nullptr);
        }
    }
}

}  // namespace engine
