/*
 * Keeps the object tree and works out which objects are active. An object is active when its own
 * flag is set, it is not destroyed, and its parent, or for a root its running scene, is active.
 * RefreshActivation applies a change to the components first and then to the children. Parents and
 * scenes own objects through unique_ptr, so a move takes the pointer out of one list and puts it
 * into another. Hooks may change the same object in mid-walk, so state is set before a hook and
 * tested again after it.
 */
#include "engine/scene_object.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) { SetName(std::move(name)); }

// Components, children, parent and scene are not copied.
SceneObject::SceneObject(const SceneObject& source)
    : Object(source),
      activeSelf_(source.activeSelf_),
      localPosition_(source.localPosition_),
      localRotation_(source.localRotation_),
      localScale_(source.localScale_),
      layer_(source.layer_) {}

SceneObject::~SceneObject() = default;

// --- activity --------------------------------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// Reads the parent's stored result, so a parent has to be refreshed before its children.
bool SceneObject::ParentChainActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsRunning();
}

void SceneObject::RefreshActivation() {
    const bool active = activeSelf_ && !destroyed_ && ParentChainActive();
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    Engine& engine = Engine::Current();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            // OnCreate runs once, at the first activation, even for a disabled component.
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
            }
            // Everything is tested again because OnCreate may have disabled or destroyed the
            // component or switched the object off.
            if (c->enabled_ && !c->enabledState_ && !c->destroyed_ && activeInHierarchy_) {
                c->enabledState_ = true;
                engine.ComponentEnabled(c);
                c->OnEnable();
            }
        } else {
            // Done for disabled components too, as their routines also end with the object's
            // activity.
            engine.Routines().StopAll(c);
            if (c->enabledState_) {
                c->enabledState_ = false;
                engine.ComponentDisabled(c);
                c->OnDisable();
            }
        }
        if (activeInHierarchy_ != active) return;  // a hook flipped us again; that call did the rest
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object both hooks wait for RefreshActivation.
    if (!activeInHierarchy_) return;
    c->created_ = true;
    c->OnCreate();
    if (c->enabled_ && !c->enabledState_ && !c->destroyed_ && activeInHierarchy_) {
        c->enabledState_ = true;
        Engine::Current().ComponentEnabled(c);
        c->OnEnable();
    }
}

// --- hierarchy -------------------------------------------------------------------------------------------

void SceneObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetScene(scene);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<SceneObject> taken = std::move(*it);
            children_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the move, while the old parent still determines the world transform.
    const glm::mat4 world = WorldMatrix();
    const glm::quat worldRotation = WorldRotation();
    // Holding the pointer in self keeps the object alive between the two lists.
    std::unique_ptr<SceneObject> self = parent_ ? parent_->DetachChild(this) : (scene_ ? scene_->TakeRoot(this) : nullptr);
    if (!self) return;
    Scene* targetScene = parent ? parent->scene_ : scene_;
    if (parent) {
        parent_ = parent;
        SetScene(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->AddRoot(std::move(self));
    }
    MarkWorldDirty();
    if (keepWorld) SetLocalFromWorld(world, worldRotation);
    // Comes last so that hooks see the new parent, scene and transform.
    RefreshActivation();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->Name() == name && !c->destroyed_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b", and an empty path
        // gives this object.
        if (!part.empty()) current = current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    size_t from = SiblingIndex();
    // An index past the end means the last place.
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the final position, counted after the removal: in a, b, c, d, moving a to 2
    // gives b, c, a, d.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::string SceneObject::Path() const {
    std::string path = parent_ ? parent_->Path() : std::string();
    return path + "/" + Name();
}

}  // namespace engine
