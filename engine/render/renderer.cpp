/*
 * Keeps a renderer listed in the render world exactly while it is enabled, and answers the layer
 * and colour questions asked when drawing.
 */
#include "engine/render/renderer.h"

#include "engine/engine.h"

namespace engine {

void Renderer::OnEnable() {
    Engine::Current().GetRenderWorld().Add(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    Engine::Current().GetRenderWorld().Remove(this);
    OnRendererDisable();
}

// Mask 5 (binary 101) shows layers 0 and 2: 5 >> 2 is 1, while 5 >> 1 is 2, whose lowest bit is 0.
bool Renderer::IsVisibleToLayerMask(uint32_t mask) const { return (mask >> Owner().Layer()) & 1u; }

glm::vec4 Renderer::InstanceColor() const {
    if (block_ && block_->Properties().Has(Props::Color())) return block_->Properties().GetVector(Props::Color());
    return material_ ? material_->Color() : glm::vec4(1);
}

}  // namespace engine
