/*
 * Passes the emitter's ready-made instances and bounds on to the frame list and simulates nothing
 * itself; the emitter is looked up on each call instead of being stored.
 */
#include "engine/particles/particle_renderer.h"

#include "engine/particles/particle_emitter.h"
#include "engine/render/frame_list_builder.h"
#include "engine/scene_object.h"

namespace engine {

const ParticleEmitter* ParticleRenderer::Emitter() const { return GetComponent<ParticleEmitter>(); }

Bounds ParticleRenderer::GetBounds() const {
    const ParticleEmitter* emitter = Emitter();
    // Without an emitter, the bounds shrink to a point at the object's position.
    return emitter ? emitter->InstanceBounds() : Bounds(Owner().WorldPosition(), glm::vec3(0));
}

void ParticleRenderer::Collect(FrameListBuilder& builder) const {
    const ParticleEmitter* emitter = Emitter();
    if (!emitter || emitter->Instances().empty()) return;
    // The instances are in world space already.
    builder.AddInstances(mesh_.get(), SharedMaterial().get(), PropertyBlock().get(), glm::mat4(1.0f),
                         emitter->Instances());
}

}  // namespace engine
