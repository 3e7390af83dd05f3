/*
 * Keeps enabled colliders in an unordered array and answers a cast by testing each one whose layer
 * is in the mask. Each collider stores its own index, so removal needs no search and a repeated
 * Add or Remove does nothing.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace engine {
namespace {

bool InMask(const Collider& c, uint32_t mask) { return (mask >> c.Owner().Layer()) & 1u; }

}  // namespace

void PhysicsWorld::Add(Collider* c) {
    if (c->worldIndex_ >= 0) return;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->worldIndex_ < 0) return;
    // The last collider fills the gap: removing A from A, B, C leaves C, B. The removed index is
    // reset last, because c may itself be the last one.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(c->worldIndex_)] = last;
    last->worldIndex_ = c->worldIndex_;
    colliders_.pop_back();
    c->worldIndex_ = -1;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
    bool any = false;
    RaycastHit candidate;
    for (const Collider* c : colliders_) {
        if (!InMask(*c, layerMask) || !c->Raycast(ray, maxDistance, candidate)) continue;
        // Until something is hit, the caller's old distance is not compared. On a tie the earlier
        // collider stays.
        if (!any || candidate.distance < hit.distance) hit = candidate;
        any = true;
    }
    return any;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask) const {
    hits.clear();
    RaycastHit candidate;
    for (const Collider* c : colliders_)
        if (InMask(*c, layerMask) && c->Raycast(ray, maxDistance, candidate)) hits.push_back(candidate);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

}  // namespace engine
