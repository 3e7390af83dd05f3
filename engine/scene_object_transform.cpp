// The transform half of SceneObject: cached world matrix, world values and conversions.

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/euler.h"
#include "engine/scene_object.h"

namespace engine {

void SceneObject::MarkWorldDirty() {
    if (worldDirty_) return;  // its descendants are dirty already
    worldDirty_ = true;
    for (auto& child : children_) child->MarkWorldDirty();
}

void SceneObject::UpdateWorldMatrix() const {
    world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
}

glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 SceneObject::WorldToLocalMatrix() const { return glm::inverse(WorldMatrix()); }

glm::vec3 SceneObject::LocalEulerAngles() const { return math::EulerFromQuat(localRotation_); }
void SceneObject::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::QuatFromEuler(degrees)); }

void SceneObject::SetWorldPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat SceneObject::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
}

void SceneObject::SetWorldRotation(const glm::quat& r) {
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->WorldRotation()) * r) : r);
}

glm::vec3 SceneObject::EulerAngles() const { return math::EulerFromQuat(WorldRotation()); }
void SceneObject::SetEulerAngles(const glm::vec3& degrees) { SetWorldRotation(math::QuatFromEuler(degrees)); }

glm::vec3 SceneObject::WorldScale() const {
    // The world matrix's axes measured along the object's own rotated axes.
    const glm::mat3 axes = glm::mat3_cast(glm::inverse(WorldRotation())) * glm::mat3(WorldMatrix());
    return {axes[0][0], axes[1][1], axes[2][2]};
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

glm::vec3 SceneObject::InverseTransformVector(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 0));
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - WorldPosition();
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetWorldRotation(math::LookRotation(direction, worldUp));
}

void SceneObject::Rotate(const glm::vec3& degrees, bool inWorldSpace) {
    const glm::quat turn = math::QuatFromEuler(degrees);
    if (inWorldSpace) SetWorldRotation(glm::normalize(turn * WorldRotation()));
    else SetLocalRotation(glm::normalize(localRotation_ * turn));
}

void SceneObject::Translate(const glm::vec3& offset, bool inWorldSpace) {
    SetWorldPosition(WorldPosition() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void SceneObject::SetLocalFromWorld(const glm::mat4& world, const glm::quat& worldRotation) {
    const glm::mat4 local = parent_ ? glm::inverse(parent_->WorldMatrix()) * world : world;
    // The world rotation is kept exactly; the scale is the local basis measured along the new local axes
    // (exact unless the new parent is rotated against a non-uniform scale, which no rotation and scale
    // can express).
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->WorldRotation()) * worldRotation) : worldRotation;
    const glm::mat3 measured = glm::mat3_cast(glm::inverse(localRotation_)) * glm::mat3(local);
    localScale_ = {measured[0][0], measured[1][1], measured[2][2]};
    localPosition_ = glm::vec3(local[3]);
    MarkWorldDirty();
}

}  // namespace engine
