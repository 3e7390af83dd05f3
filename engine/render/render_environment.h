#pragma once
// What a scene looks like around its objects: linear fog, ambient light and the sky backdrop.
// Each scene has one (Scene::Environment()); the active scene's is used for drawing.

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Material;

struct RenderEnvironment {
    bool fog = true;
    glm::vec4 fogColor{0.75f, 0.82f, 0.92f, 1.0f};
    float fogStart = 50;  // distance from the camera where fog begins
    float fogEnd = 300;   // and where it is complete
    glm::vec4 ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    // A "Landmarks/Sky" material; cameras that clear to the sky draw it (or the fog colour without one).
    std::shared_ptr<Material> skyMaterial;
};

}  // namespace engine
