#pragma once
// Colliders: shapes that ray casts hit, on their object's live transform (nothing to synchronise).
// They register with the engine's physics world while enabled on an active object.
//
//     auto* c = slot->AddComponent<SphereCollider>();
//     c->radius = 0.5f;
//     RaycastHit hit;
//     if (engine.GetPhysics().Raycast(Camera::Main()->ScreenPointToRay(p), hit, 100, ~0u)) hit.collider->Owner()...

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) : Component(other), center(other.center) {}

    glm::vec3 center{0.0f};  // in the object's local space

    // Where the ray first enters the shape (from outside, distance >= 0), within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds GetBounds() const = 0;  // world space

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    int worldIndex_ = -1;
};

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;
    glm::vec3 size{1.0f};
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds GetBounds() const override;
};

// A ball of `radius` around `center`; its object's largest scale scales the radius.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;
    float radius = 0.5f;
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds GetBounds() const override;
};

}  // namespace engine
