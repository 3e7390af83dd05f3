/*
 * Builds the track for each kind of transform tween and hands it to the current engine's
 * scheduler, wrapping the id it returns in a handle. Unlike the calls on a handle, these do not
 * test for a running engine, so one must exist.
 */
#include "engine/tween/tweens.h"

#include "engine/engine.h"

namespace engine {

using Property = TransformTrack::Property;

// When the owner is inactive the scheduler refuses, the track is destroyed, and the handle
// returned is an inactive one.
Tween Tweens::Start(Component& owner, std::unique_ptr<TweenTrack> track, float duration) {
    return Tween(Engine::Current().Tweens().Add(owner, std::move(track), duration));
}

Tween Tweens::MoveLocal(Component& owner, SceneObject& object, const glm::vec3& to, float duration) {
    return Start(owner, std::make_unique<TransformTrack>(object, Property::LocalPosition, to), duration);
}

Tween Tweens::Move(Component& owner, SceneObject& object, const glm::vec3& to, float duration) {
    return Start(owner, std::make_unique<TransformTrack>(object, Property::Position, to), duration);
}

Tween Tweens::RotateLocal(Component& owner, SceneObject& object, const glm::quat& to, float duration) {
    return Start(owner, std::make_unique<TransformTrack>(object, Property::LocalRotation, to), duration);
}

Tween Tweens::Rotate(Component& owner, SceneObject& object, const glm::quat& to, float duration) {
    return Start(owner, std::make_unique<TransformTrack>(object, Property::Rotation, to), duration);
}

Tween Tweens::ScaleLocal(Component& owner, SceneObject& object, const glm::vec3& to, float duration) {
    return Start(owner, std::make_unique<TransformTrack>(object, Property::LocalScale, to), duration);
}

// An empty sequence has length 0 and finishes in its first update, so fill it right after creating
// it.
TweenSequence Tweens::Sequence(Component& owner) { return TweenSequence(Engine::Current().Tweens().AddSequence(owner)); }

int Tweens::KillAll(const Component& owner, bool complete) {
    return Engine::Current().Tweens().KillAll(&owner, complete);
}

}  // namespace engine
