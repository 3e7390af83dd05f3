#pragma once
// Draws the particles of the ParticleEmitter on the same object: one instance of its mesh per
// particle, with the particle's matrix and colour (times the material's "_Color"), all in one
// instanced batch.

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleEmitter;

class ParticleRenderer : public Cloneable<ParticleRenderer, Renderer> {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer& other) = default;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds GetBounds() const override;
    void Collect(FrameListBuilder& builder) const override;

private:
    const ParticleEmitter* Emitter() const;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
