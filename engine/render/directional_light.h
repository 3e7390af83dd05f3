#pragma once
// A sun: light from far away travelling along its object's forward. The first enabled light lights
// every camera's scene (with the environment's ambient light added).

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class DirectionalLight final : public Cloneable<DirectionalLight> {
public:
    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight& other)
        : Cloneable(other), color(other.color), intensity(other.intensity) {}

    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    glm::vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int worldIndex_ = -1;
};

}  // namespace engine
