#pragma once
// A scene: a named set of root objects. Scenes are registered by name with a builder that creates their
// objects; loading one runs the builder into a fresh scene. While the builder runs the scene is not yet
// running, so no hook runs until the whole scene exists; then every object becomes active in order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_environment.h"

namespace engine {

class SceneObject;

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    explicit Scene(std::string name, bool running = true) : name_(std::move(name)), running_(running) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Objects in a running scene get their hooks; the asset store and scenes under construction do not.
    bool IsRunning() const { return running_; }
    bool IsLoaded() const { return loaded_; }
    size_t RootCount() const { return roots_.size(); }
    SceneObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    SceneObject* FindRoot(std::string_view name) const;

    // Fog, ambient light and sky of this scene (the active scene's is drawn).
    RenderEnvironment& Environment() { return environment_; }
    const RenderEnvironment& Environment() const { return environment_; }

    // Creates a root object in this scene (active unless told otherwise).
    SceneObject* CreateObject(std::string name, bool active = true);

private:
    friend class Engine;
    friend class SceneObject;

    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);

    std::string name_;
    bool running_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    RenderEnvironment environment_;
};

enum class LoadMode { Replace, Beside };

}  // namespace engine
