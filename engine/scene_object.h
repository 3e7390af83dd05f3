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
    // With keepWorld the object keeps its world position, rotation and scale (as far as a scale can be
    // kept under a rotated, non-uniformly scaled parent); without it, its local values stay.
    void SetParent(SceneObject* parent, bool keepWorld = false);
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
    // Local values are relative to the parent. Euler angles are in degrees, applied z, then x, then y,
    // and read back in [0, 360). The world matrix is cached and recomputed only after this object or one
    // of its parents moved.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        MarkWorldDirty();
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkWorldDirty();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::mat4 LocalMatrix() const;
    // Local to world.
    const glm::mat4& WorldMatrix() const {
        if (worldDirty_) UpdateWorldMatrix();
        return world_;
    }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }
    void SetWorldPosition(const glm::vec3& p);
    glm::quat WorldRotation() const;
    void SetWorldRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const;  // of the world rotation
    void SetEulerAngles(const glm::vec3& degrees);
    // The scale along the object's own axes; only approximate under a rotated, non-uniformly scaled parent.
    glm::vec3 WorldScale() const;
    // World directions of the object's +z, +x and +y.
    glm::vec3 Forward() const { return WorldRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return WorldRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return WorldRotation() * glm::vec3(0, 1, 0); }
    // Points get position, rotation and scale; directions only rotation; vectors rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return WorldRotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(WorldRotation()) * world; }
    glm::vec3 TransformVector(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 0)); }
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;
    // Turns the object so that its forward points at `target` and its up is as close to `worldUp` as it can be.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    // Turns by Euler angles (degrees) about the object's own axes, or about the world's.
    void Rotate(const glm::vec3& degrees, bool inWorldSpace = false);
    void Translate(const glm::vec3& offset, bool inWorldSpace = false);
    // Layer 0..31, used by camera culling masks and ray cast masks.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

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
    void MarkWorldDirty();
    void UpdateWorldMatrix() const;
    // Local position, rotation and scale that give `world` under the current parent.
    void SetLocalFromWorld(const glm::mat4& world, const glm::quat& worldRotation);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    // Set on this object and all its descendants whenever a local value up the chain changes, so a
    // dirty object always has dirty descendants and marking can stop at the first dirty one.
    mutable bool worldDirty_ = true;
    int layer_ = 0;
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
