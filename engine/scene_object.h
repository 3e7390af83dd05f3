#pragma once
// Scene objects: a name, an active flag, a transform (local position, rotation, scale, parent, ordered
// children) and components. A parent owns its children; a scene owns its root objects.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class Scene;
class Engine;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, with every parent active, in a running scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- hierarchy
    SceneObject* Parent() const { return parent_; }
    // Moves the object under `parent` (null: a root object of the parent's scene, or of its own scene).
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    SceneObject* FindChild(std::string_view name) const;  // a direct child by name
    // A descendant by relative path "a/b/c".
    SceneObject* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    Scene* GetScene() const { return scene_; }
    // "/Root/Child/Grandchild".
    std::string Path() const;

    // --- transform
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& r) { localRotation_ = r; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& p);
    glm::quat WorldRotation() const;
    glm::vec3 WorldScale() const;

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    explicit SceneObject(std::string name);
    SceneObject(const SceneObject& source);  // copies name, activity and transform only

    void Attach(std::unique_ptr<Component> component);
    // Re-evaluates activeInHierarchy for this subtree and runs the hooks that the change calls for.
    void RefreshActivation();
    void SetScene(Scene* scene);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    bool ParentChainActive() const;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
