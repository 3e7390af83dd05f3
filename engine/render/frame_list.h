#pragma once
// The flat list of what one frame draws, built by RenderWorld and read by a backend (or by tests).
// Per camera, in camera order: a pass with its matrices, clear, environment and light, then its opaque
// batches (front to back) and its transparent batches (back to front). A batch is one instanced draw:
// one mesh, one material, `instanceCount` consecutive entries of `instances`.
//
// Everything points into the engine's objects and is valid until the next frame's build.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/render_environment.h"

namespace engine {

class Mesh;
class Material;
class MaterialPropertyBlock;
class Camera;
class Texture;

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;  // the material colour or the property block's "_Color"
};

struct DrawBatch {
    const Mesh* mesh;
    const Material* material;
    const MaterialPropertyBlock* block;  // values beyond "_Color" for a batch of one renderer, or null
    uint32_t firstInstance;
    uint32_t instanceCount;
    float depth;  // distance along the camera's forward of the nearest (opaque) / the item (transparent)
};

enum class ClearMode { Sky, Color, DepthOnly, Nothing };

struct CameraPass {
    const Camera* camera;
    glm::mat4 view;
    glm::mat4 projection;
    glm::vec3 position;
    glm::ivec4 pixelRect;  // x, y (from the bottom left), width, height in screen pixels
    ClearMode clear;
    glm::vec4 clearColor;
    glm::vec4 skyBottom, skyTop;  // when clearing to the sky
    RenderEnvironment environment;
    glm::vec3 lightDirection;  // where the light travels; zero without a light
    glm::vec4 lightColor;      // colour times intensity
    uint32_t opaqueBegin, opaqueEnd;            // into FrameList::batches
    uint32_t transparentBegin, transparentEnd;  // into FrameList::batches
    Texture* screenCopy;  // copied from the screen after this pass, or null
};

// The blurred shot of the scene shown instead of it behind a window (engine/render/screen_blur.h).
struct BackdropBlur {
    float opacity = 0;  // 0: none, the live scene shows; 1: only the blurred shot
    int downsample = 1;
    float blurSize = 4.5f;
    int iterations = 2;
    bool operator==(const BackdropBlur&) const = default;
};

struct FrameList {
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    glm::ivec2 screenSize{0, 0};
    BackdropBlur backdrop;
    void Clear() {
        passes.clear();
        batches.clear();
        instances.clear();
        backdrop = {};
    }
};

}  // namespace engine
