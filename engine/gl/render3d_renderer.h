#pragma once
// Draws the engine's 3D frame list (engine/render/frame_list.h) with OpenGL 3.3 core: per camera pass
// the clear or the sky, the opaque batches front to back, then the transparent ones back to front with
// blending. Every batch is one instanced draw call. With multisampling (where the driver offers it, but
// not on software renderers, where four samples cost about four times the shading) the passes are drawn
// into a multisampled target and resolved into the window's framebuffer; cameras with a screen-copy
// target then get a copy of the result.
//
// A frame list that would draw exactly what was drawn last (FrameListSnapshot: same passes, batches,
// instances, and no material change) is not drawn again: a kept copy of the picture is shown. A slowly
// turning camera still draws every frame; a still one costs a copy.
//
// Made and dropped while the window's GL context is current. Draw the UI after Render, without
// clearing, so it lands on top.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_list_snapshot.h"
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

    // How a batch's instances reach the vertex shader: as instanced attributes, or fetched from buffer
    // textures by one plain indexed draw over repeated copies of the mesh's indices. Both are one draw
    // call per batch; Mesa's software renderer runs its pipeline once per instance of an instanced draw,
    // so there the second is faster (see bench/render_gl.cpp). Auto takes it on software renderers.
    enum class InstancePath { Auto, Attributes, Fetched };

    // `samples`: wanted multisampling (0 or 1: none); the driver's maximum caps it, and software
    // renderers draw without unless `samplesOnSoftware`.
    bool Init(int samples, std::string* error, InstancePath path = InstancePath::Auto, bool samplesOnSoftware = false);
    int Samples() const { return samples_; }
    bool FetchesInstances() const { return fetched_; }
    // The driver renders on the CPU (Mesa's llvmpipe or softpipe).
    bool IsSoftware() const { return software_; }

    // True when Render would show the kept picture again (nothing in the world's frame list changed
    // since it was drawn at this size): a caller whose UI did not change either may skip the frame.
    bool IsUnchanged(const RenderWorld& world, glm::ivec2 drawableSize) const;

    // Draws the world's frame list into the current framebuffer of `drawableSize` pixels and writes the
    // draw counters into world.Stats(). False when there was nothing to draw (no camera): the caller
    // then clears the screen itself.
    bool Render(RenderWorld& world, glm::ivec2 drawableSize);

    // The GL texture name of a texture (uploaded or, for a screen copy, rendered into); 0 if unknown.
    unsigned TextureName(const Texture& texture);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        unsigned cornerBuffer = 0, cornerTexture = 0;  // the fetched path's corners, triangle by triangle
        uint32_t version = 0, indexCount = 0;
        uint32_t vertexCount = 0, copies = 0;  // the fetched path: corners, and copies in its index buffer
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
    bool EnsureTarget(glm::ivec2 size);
    void DrawList(const FrameList& list, glm::ivec2 drawableSize, FrameStats& stats);
    void ReleaseTarget();
    static void Blit(unsigned fromFramebuffer, unsigned toFramebuffer, glm::ivec2 size);
    bool HasShot(glm::ivec2 size) const { return shotValid_ && shotSize_ == size; }
    void TakeShot(const BackdropBlur& blur, glm::ivec2 size);
    void BlurPass(int from, glm::vec2 step);
    void ShowShot(float alpha, glm::ivec2 size, FrameStats& stats);
    void DrawPass(const FrameList& list, const CameraPass& pass, glm::vec2 scale, FrameStats& stats);
    void DrawBatch(const DrawBatch& batch, FrameStats& stats);
    void DrawSky(const CameraPass& pass, FrameStats& stats);
    void EnsureCopies(GpuMesh& gpu, const Mesh& mesh, uint32_t instances);
    void CopyScreen(Texture& target, glm::ivec2 size);
    void ForgetUnused();

    struct SceneProgram {
        unsigned id = 0;
        int viewProjection, mode, mainTex, lightDir, lightColor, ambient, cameraPos, fog, fogColor, fogRange, cut, cutDir;
        int meshData, instanceData, vertsPerMesh, firstInstance;  // the fetched path only
        int textured, flat;
        bool isTextured = false, isFlat = false;  // what the last batch set
    };
    bool MakeSceneProgram(SceneProgram& program, const char* vertexSource, int mode, std::string* error);
    void SetPassUniforms(SceneProgram& program, const CameraPass& pass);

    unsigned skyProgram_ = 0, skyVao_ = 0, instanceVbo_ = 0, instanceTexture_ = 0, whiteTexture_ = 0;
    bool fetched_ = false, software_ = false;
    bool glReady_ = false;  // Init ran, so a context and the GL entry points existed
    size_t instanceCapacity_ = 0;
    int samples_ = 0;
    unsigned targetFramebuffer_ = 0, targetColor_ = 0, targetDepth_ = 0;  // multisampled when samples_
    glm::ivec2 targetSize_{0};
    bool targetComplete_ = false;
    bool keptInTarget_ = false;  // the target holds the picture that shown_ describes
    FrameListSnapshot shown_;    // what the last drawn frame showed
    // The blurred backdrop: two textures of the shot's reduced size that the blur passes go back and
    // forth between (the result ends in the first), and what the last frame showed of it.
    unsigned blurProgram_ = 0, blurTextures_[2]{}, blurFramebuffers_[2]{};
    int blurTex_ = -1, blurStep_ = -1, blurAlpha_ = -1, blurTaps_ = -1;
    glm::ivec2 blurSize_{0}, shotSize_{0};
    bool shotValid_ = false;
    float shownBlur_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::vector<float> scratchFloats_;      // vertex data on its way to a buffer
    std::vector<uint32_t> scratchIndices_;  // repeated indices on their way to a buffer
    std::unordered_map<uint64_t, GpuTexture> textures_;
    SceneProgram programs_[4]{};  // by SceneShaderMode
    const SceneProgram* current_ = nullptr;
    int skyBottom_ = -1, skyTop_ = -1;
};

}  // namespace engine::gl
