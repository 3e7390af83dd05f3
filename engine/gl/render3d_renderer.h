#pragma once
// Draws the engine's 3D frame list (engine/render/frame_list.h) with OpenGL 3.3 core: per camera pass
// the clear or the sky, the opaque batches front to back, then the transparent ones back to front with
// blending. Every batch is one instanced draw call. With multisampling (where the driver offers it) the
// passes are drawn into a multisampled target and resolved into the window's framebuffer; cameras
// with a screen-copy target then get a copy of the result (a texture the UI can draw blurred).
//
// Made and dropped while the window's GL context is current. Draw the UI after Render, without
// clearing, so it lands on top.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/render_world.h"

namespace engine {
class Texture;
}

namespace engine::gl {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `samples`: wanted multisampling (0 or 1: none); the driver's maximum caps it.
    bool Init(int samples, std::string* error);
    int Samples() const { return samples_; }

    // Draws the world's frame list into the current framebuffer of `drawableSize` pixels and writes the
    // draw counters into world.Stats(). False when there was nothing to draw (no camera): the caller
    // then clears the screen itself.
    bool Render(RenderWorld& world, glm::ivec2 drawableSize);

    // The GL texture name of a texture (uploaded or, for a screen copy, rendered into); 0 if unknown.
    unsigned TextureName(const Texture& texture);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0, indexCount = 0;
        uint64_t lastUsedFrame = 0;
    };
    struct GpuTexture {
        unsigned name = 0, framebuffer = 0;
        uint32_t version = 0;
        glm::ivec2 size{0};
        uint64_t lastUsedFrame = 0;
    };

    GpuMesh& MeshFor(const Mesh& mesh);
    GpuTexture& TextureFor(const Texture& texture);
    void EnsureTarget(glm::ivec2 size);
    void DrawPass(const FrameList& list, const CameraPass& pass, glm::vec2 scale, FrameStats& stats);
    void DrawBatch(const DrawBatch& batch, FrameStats& stats);
    void CopyScreen(Texture& target, glm::ivec2 size);
    void ForgetUnused();

    unsigned sceneProgram_ = 0, skyProgram_ = 0, skyVao_ = 0, instanceVbo_ = 0, whiteTexture_ = 0;
    size_t instanceCapacity_ = 0;
    int samples_ = 0;
    unsigned msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    glm::ivec2 targetSize_{0};
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    struct Uniforms {
        int viewProjection, mode, mainTex, lightDir, lightColor, ambient, cameraPos, fog, fogColor, fogRange, cut, cutDir;
        int skyBottom, skyTop;
    } u_{};
    int currentMode_ = -1;
};

}  // namespace engine::gl
