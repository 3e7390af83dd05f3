/*
 * Owns a scene's root objects: AddRoot takes an object in and points it at this scene, and
 * TakeRoot hands ownership back to the caller, or null if the object is not a root here.
 */
#include "engine/scene.h"

#include <iterator>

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
    // Comes after AddRoot, since being active in the hierarchy depends on the scene.
    raw->RefreshActivation();
    return raw;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->SetScene(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    // From the back: unloading takes the last root each time, so a whole scene goes in linear time.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<SceneObject> taken = std::move(*it);
            // base() lies one element behind its reverse iterator, hence the extra step.
            roots_.erase(std::next(it).base());
            return taken;
        }
    }
    return nullptr;
}

}  // namespace engine
