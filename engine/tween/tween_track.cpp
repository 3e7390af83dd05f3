/*
 * Computes the values that tweens write to scene objects. A TransformTrack reads its start value
 * in Begin, which must come before the first Apply, and each Apply blends from there to the target
 * by the given progress. Both look the object up again and do nothing once it is gone.
 */
#include "engine/tween/tween_track.h"

#include <cmath>

#include "engine/scene_object.h"

namespace engine {

// Expects unit quaternions. A 90° turn has its quaternions 45° apart, so progress 1.1 gives a turn
// of 99°.
glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 1.0f) return b;
    // b and -b are the same rotation; the sign with a non-negative dot product lies on the shorter
    // arc.
    glm::quat to = glm::dot(a, b) < 0 ? -b : b;
    const float cosine = std::fmin(1.0f, glm::dot(a, to));
    // Below a turn of about 3.6° the sine divided by is close to 0, so a normalized straight blend
    // stands in.
    if (cosine > 0.9995f) return glm::normalize(a + (to - a) * t);
    const float angle = std::acos(cosine);
    return glm::normalize((a * std::sin((1 - t) * angle) + to * std::sin(t * angle)) / std::sin(angle));
}

TransformTrack::TransformTrack(SceneObject& target, Property property, const glm::vec3& to)
    : target_(&target), property_(property), toVector_(to) {}

TransformTrack::TransformTrack(SceneObject& target, Property property, const glm::quat& to)
    : target_(&target), property_(property), toRotation_(to) {}

void TransformTrack::Begin() {
    SceneObject* o = target_.Get();
    if (!o) return;
    switch (property_) {
        case Property::LocalPosition: fromVector_ = o->LocalPosition(); break;
        case Property::Position: fromVector_ = o->WorldPosition(); break;
        case Property::LocalRotation: fromRotation_ = o->LocalRotation(); break;
        case Property::Rotation: fromRotation_ = o->WorldRotation(); break;
        case Property::LocalScale: fromVector_ = o->LocalScale(); break;
    }
}

void TransformTrack::Apply(float progress) {
    SceneObject* o = target_.Get();
    if (!o) return;
    switch (property_) {
        case Property::LocalPosition: o->SetLocalPosition(TweenLerp(fromVector_, toVector_, progress)); break;
        case Property::Position: o->SetWorldPosition(TweenLerp(fromVector_, toVector_, progress)); break;
        case Property::LocalRotation: o->SetLocalRotation(TweenLerp(fromRotation_, toRotation_, progress)); break;
        case Property::Rotation: {
            const glm::quat world = TweenLerp(fromRotation_, toRotation_, progress);
            const glm::quat parent = o->Parent() ? o->Parent()->WorldRotation() : glm::quat(1, 0, 0, 0);
            // World rotation is parent times local, hence the inverse. The parent is read at every
            // step, so the world rotation holds even while the parent turns.
            o->SetLocalRotation(glm::normalize(glm::inverse(parent) * world));
            break;
        }
        case Property::LocalScale: o->SetLocalScale(TweenLerp(fromVector_, toVector_, progress)); break;
    }
}

}  // namespace engine
