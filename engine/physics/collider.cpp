/*
 * Tests rays against boxes and spheres using the object's transform at the time of the call, and
 * keeps the physics world's list in step with enabling and disabling. A ray that starts inside a
 * shape does not hit it. The hit is written only when the test succeeds, so a miss leaves the
 * caller's value alone.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

void Collider::OnEnable() { Engine::Current().GetPhysics().Add(this); }
void Collider::OnDisable() { Engine::Current().GetPhysics().Remove(this); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In the box's own space the box is axis-aligned; distances along the ray stay the same because the
    // direction is carried over unnormalised.
    const glm::mat4 toLocal = glm::inverse(Owner().WorldMatrix());
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1)) - center;
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // tNear is the latest entry into any pair of faces and tFar the earliest exit. Entries at 2
    // and 3 with exits at 5 and 4 give a hit at 3; an entry after an exit is a miss.
    float tNear = 0, tFar = maxDistance;
    int axisHit = -1;
    float sideHit = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces stays between them or never gets there, and dividing by d
        // would fail.
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - o[axis]) / d[axis], t2 = (half[axis] - o[axis]) / d[axis];
        float side = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            side = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            axisHit = axis;
            sideHit = side;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axisHit < 0) return false;  // the ray starts inside: no entry
    glm::vec3 localNormal(0);
    localNormal[axisHit] = sideHit;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    // Normals need the inverse transpose to stay perpendicular under uneven scale; toLocal is the
    // inverse already.
    hit.normal = glm::normalize(glm::vec3(glm::transpose(toLocal) * glm::vec4(localNormal, 0)));
    return true;
}

Bounds BoxCollider::GetBounds() const { return Bounds(center, glm::abs(size)).Transformed(Owner().WorldMatrix()); }

glm::vec3 SphereCollider::WorldCenter() const { return Owner().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(Owner().WorldScale());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::vec3 c = WorldCenter();
    const float r = WorldRadius();
    const glm::vec3 oc = ray.origin - c;
    // Solves t² + 2bt + q = 0, which holds only for a ray direction of unit length. With radius 1
    // and the centre 5 ahead, b is -5, q is 24 and t is 4.
    const float b = glm::dot(oc, ray.direction);
    const float q = glm::dot(oc, oc) - r * r;
    if (q <= 0) return false;  // starts inside
    const float disc = b * b - q;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

Bounds SphereCollider::GetBounds() const { return Bounds(WorldCenter(), glm::vec3(WorldRadius() * 2)); }

}  // namespace engine
