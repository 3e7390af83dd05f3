#pragma once
// Draws many copies of one mesh with one material, each with its own matrix and colour relative to
// the object: a block of bricks, a particle emitter's particles. All of them join one instanced
// batch (with every other renderer of the same mesh and material).
//
//     auto* bricks = object->AddComponent<InstancedRenderer>();
//     bricks->SetMesh(brickMesh);
//     bricks->SetSharedMaterial(material);
//     bricks->Instances().push_back({glm::translate(glm::mat4(1), cell), colour});
//     bricks->InstancesChanged();  // after editing, so the bounds follow
//
// Instance colours are multiplied by the material's (or property block's) "_Color".

#include <memory>
#include <vector>

#include "engine/render/frame_list.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class InstancedRenderer : public Cloneable<InstancedRenderer, Renderer> {
public:
    InstancedRenderer() = default;
    InstancedRenderer(const InstancedRenderer& other) = default;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        InstancesChanged();
    }
    std::vector<InstanceData>& Instances() { return instances_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }
    // Recomputes the local bounds; call after changing Instances().
    void InstancesChanged();
    Bounds GetBounds() const override;
    void Collect(FrameListBuilder& builder) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<InstanceData> instances_;
    Bounds localBounds_;
};

}  // namespace engine
