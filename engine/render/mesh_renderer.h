#pragma once
// Draws one mesh with one material at its object's world matrix.
//
//     auto* r = object->AddComponent<MeshRenderer>();
//     r->SetMesh(engine.GetAssets().LoadMesh("Meshes/Box"));
//     r->SetSharedMaterial(engine.GetAssets().LoadMaterial("Materials/SolidOpaque"));
//     auto block = std::make_shared<MaterialPropertyBlock>();
//     block->SetColor("_Color", {0.9f, 0.4f, 0.3f, 1});
//     r->SetPropertyBlock(block);  // still one batch with every other box of that material

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The mesh's box carried to world space; an empty box at the object's position without a mesh.
    Bounds GetBounds() const override;
    void Collect(FrameListBuilder& builder) const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
