/*
 * Caches the bounds around all instances in the object's space, moves them to world space on
 * request, and hands the instances to the builder as one group.
 */
#include "engine/render/instanced_renderer.h"

#include "engine/render/frame_list_builder.h"
#include "engine/scene_object.h"

namespace engine {

void InstancedRenderer::InstancesChanged() {
    if (!mesh_ || instances_.empty()) {
        localBounds_ = Bounds();
        return;
    }
    const Bounds& meshBounds = mesh_->LocalBounds();
    // Starts from the first instance, since a default Bounds would pull its own extent into the
    // result.
    Bounds all = meshBounds.Transformed(instances_[0].model);
    for (const InstanceData& instance : instances_) all.Encapsulate(meshBounds.Transformed(instance.model));
    localBounds_ = all;
}

Bounds InstancedRenderer::GetBounds() const { return localBounds_.Transformed(Owner().WorldMatrix()); }

void InstancedRenderer::Collect(FrameListBuilder& builder) const {
    if (instances_.empty()) return;
    builder.AddInstances(mesh_.get(), SharedMaterial().get(), PropertyBlock().get(), Owner().WorldMatrix(), instances_);
}

}  // namespace engine
