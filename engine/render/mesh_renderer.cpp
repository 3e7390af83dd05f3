/*
 * Feeds one mesh to the frame list: its world box is what culling tests, and Collect then passes
 * plain pointers while this component keeps its share of the mesh.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/frame_list_builder.h"
#include "engine/scene_object.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    if (!mesh_) return Bounds(Owner().WorldPosition(), glm::vec3(0));
    return mesh_->LocalBounds().Transformed(Owner().WorldMatrix());
}

void MeshRenderer::Collect(FrameListBuilder& builder) const {
    builder.Add(mesh_.get(), SharedMaterial().get(), PropertyBlock().get(), Owner().WorldMatrix());
}

}  // namespace engine
