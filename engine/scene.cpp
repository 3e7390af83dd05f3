/*
 * Owns a scene's root objects: it creates them, finds them by name and hands their ownership over
 * when an object changes parent.
 */
#include "engine/scene.h"

#include "engine/engine.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->Name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

SceneObject* Scene::CreateObject(std::string name, bool active) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    object->activeSelf_ = active;
    SceneObject* raw = object.get();
    AddRoot(std::move(object));
    // Runs after AddRoot because activation asks the scene whether it is running; if not, no hook
    // runs yet.
    raw->RefreshActivation();
    return raw;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->SetScene(this);
    roots_.push_back(std::move(object));
}

// The object keeps its scene_ and parent_ values; null means it was not a root here.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<SceneObject> taken = std::move(*it);
            roots_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

}  // namespace engine
