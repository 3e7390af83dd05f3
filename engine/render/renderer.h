#pragma once
// The base of everything that draws in 3D. A renderer registers with the render world while it is
// enabled on an active object and leaves when it is not, so building a frame only visits live
// renderers. Subclasses give their world bounds (for culling and sorting) and hand their draws to the
// FrameListBuilder in Collect; mesh_renderer.h and instanced_renderer.h are the two built in.
//
// Override OnRendererEnable / OnRendererDisable rather than OnEnable / OnDisable, which register.

#include <memory>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class FrameListBuilder;
class RenderWorld;

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Component(other), material_(other.material_), block_(other.block_) {}

    // The material shared with every renderer that holds it (null draws nothing).
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // Per-renderer overrides, possibly shared between renderers (null: none).
    const std::shared_ptr<MaterialPropertyBlock>& PropertyBlock() const { return block_; }
    void SetPropertyBlock(std::shared_ptr<MaterialPropertyBlock> block) { block_ = std::move(block); }
    // Box around what this renderer draws, in world space.
    virtual Bounds GetBounds() const = 0;
    bool IsVisibleToLayerMask(uint32_t mask) const;

    // Adds this frame's draws. Called once per camera that may see the renderer.
    virtual void Collect(FrameListBuilder& builder) const = 0;

protected:
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // The colour of an instance: the block's "_Color", else the material's.
    glm::vec4 InstanceColor() const;

private:
    friend class RenderWorld;
    std::shared_ptr<Material> material_;
    std::shared_ptr<MaterialPropertyBlock> block_;
    int worldIndex_ = -1;  // position in the render world's list while registered
};

}  // namespace engine
