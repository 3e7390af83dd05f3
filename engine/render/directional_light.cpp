/*
 * Enters the light in the current engine's RenderWorld while enabled; its direction follows the
 * owning object's forward.
 */
#include "engine/render/directional_light.h"

#include "engine/engine.h"

namespace engine {

glm::vec3 DirectionalLight::Direction() const { return Owner().Forward(); }
void DirectionalLight::OnEnable() { Engine::Current().GetRenderWorld().Add(this); }
void DirectionalLight::OnDisable() { Engine::Current().GetRenderWorld().Remove(this); }

}  // namespace engine
