#pragma once
// Ray casts against the enabled colliders (Engine::GetPhysics()). Layer masks select the objects'
// layers (bit n for SceneObject::Layer() n).

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, uint32_t layerMask = ~0u) const;
    // Every hit within maxDistance, nearest first, into `hits` (cleared first); returns the count.
    size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = Infinity, uint32_t layerMask = ~0u) const;
    // Colliders follow their transforms live; kept so code that moves objects and then casts reads plainly.
    void SyncTransforms() {}

    size_t ColliderCount() const { return colliders_.size(); }
    void Add(Collider* c);
    void Remove(Collider* c);

private:
    std::vector<Collider*> colliders_;
};

}  // namespace engine
