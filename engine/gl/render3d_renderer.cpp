#include "engine/gl/render3d_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/gl/shaders.h"
#include "engine/gl/shaders3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {
namespace {

constexpr uint64_t ForgetAfterFrames = 600;  // GPU copies of meshes and textures nobody drew for this long

SceneShaderMode ModeOf(const Material& m) {
    switch (m.GetShader().Kind()) {
        case ShaderKind::SeeThrough: return SceneShaderMode::SeeThrough;
        case ShaderKind::Slice: return SceneShaderMode::Slice;
        case ShaderKind::Unlit: return SceneShaderMode::Unlit;
        default: return SceneShaderMode::Lit;
    }
}

// A value from the batch's property block, else from the material.
glm::vec4 Value(const engine::DrawBatch& b, int id, const glm::vec4& fallback) {
    if (b.block && b.block->Properties().Has(id)) return b.block->Properties().GetVector(id, fallback);
    return b.material->Properties().GetVector(id, fallback);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.name);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    }
    if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (sceneProgram_) glDeleteProgram(sceneProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
}

bool SceneRenderer::Init(int samples, std::string* error) {
    sceneProgram_ = CompileProgram(SceneVertexShader, SceneFragmentShader, error);
    if (!sceneProgram_) return false;
    skyProgram_ = CompileProgram(SkyVertexShader, SkyFragmentShader, error);
    if (!skyProgram_) return false;
    const auto loc = [&](unsigned p, const char* n) { return glGetUniformLocation(p, n); };
    u_ = {loc(sceneProgram_, "uViewProjection"), loc(sceneProgram_, "uMode"),     loc(sceneProgram_, "uMainTex"),
          loc(sceneProgram_, "uLightDir"),       loc(sceneProgram_, "uLightColor"), loc(sceneProgram_, "uAmbient"),
          loc(sceneProgram_, "uCameraPos"),      loc(sceneProgram_, "uFog"),        loc(sceneProgram_, "uFogColor"),
          loc(sceneProgram_, "uFogRange"),       loc(sceneProgram_, "uCut"),        loc(sceneProgram_, "uCutDir"),
          loc(skyProgram_, "uBottom"),           loc(skyProgram_, "uTop")};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (samples_ < 2) samples_ = 0;
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "cannot set up the 3D renderer (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.Id()];
    m.lastUsedFrame = frame_;
    if (m.version == mesh.Version()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        constexpr GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    }
    std::vector<float> vertices;
    vertices.reserve(mesh.Positions().size() * 8);
    for (size_t i = 0; i < mesh.Positions().size(); ++i) {
        const glm::vec3 p = mesh.Positions()[i], n = mesh.Normals()[i];
        const glm::vec2 uv = mesh.Uvs()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<uint32_t>(mesh.Indices().size());
    m.version = mesh.Version();
    return m;
}

SceneRenderer::GpuTexture& SceneRenderer::TextureFor(const Texture& texture) {
    GpuTexture& t = textures_[texture.Id()];
    t.lastUsedFrame = frame_;
    const glm::ivec2 size(texture.Width(), texture.Height());
    if (t.name && (texture.IsRenderTarget() || t.version == texture.Version())) return t;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.IsRenderTarget() ? nullptr : texture.Pixels().data());
    const GLint filter = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.version = texture.Version();
    t.size = size;
    return t;
}

unsigned SceneRenderer::TextureName(const Texture& texture) { return TextureFor(texture).name; }

void SceneRenderer::EnsureTarget(glm::ivec2 size) {
    if (!samples_ || size == targetSize_) return;
    if (!msaaFramebuffer_) {
        glGenFramebuffers(1, &msaaFramebuffer_);
        glGenRenderbuffers(1, &msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) samples_ = 0;  // draw straight instead
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetSize_ = size;
}

bool SceneRenderer::Render(RenderWorld& world, glm::ivec2 drawableSize) {
    const auto start = std::chrono::steady_clock::now();
    const FrameList& list = world.GetFrameList();
    FrameStats& stats = world.Stats();
    stats.drawCalls = 0;
    stats.triangles = 0;
    ++frame_;
    if (list.passes.empty() || drawableSize.x <= 0 || drawableSize.y <= 0 || !sceneProgram_) {
        stats.drawMs = 0;
        return false;
    }
    EnsureTarget(drawableSize);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msaaFramebuffer_ : 0);

    // All instances of the frame in one upload; batches point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = list.instances.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());

    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(list.screenSize, glm::ivec2(1)));
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front (left-handed world)
    for (const CameraPass& pass : list.passes) DrawPass(list, pass, scale, stats);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    if (samples_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, drawableSize.x, drawableSize.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    for (const CameraPass& pass : list.passes)
        if (pass.screenCopy) CopyScreen(*pass.screenCopy, drawableSize);
    if (frame_ % 120 == 0) ForgetUnused();
    stats.drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

void SceneRenderer::DrawPass(const FrameList& list, const CameraPass& pass, glm::vec2 scale, FrameStats& stats) {
    const glm::ivec4 r(glm::round(glm::vec4(pass.pixelRect) * glm::vec4(scale, scale)));
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
        case ClearMode::Color:
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(skyProgram_);
            glUniform4fv(u_.skyBottom, 1, &pass.skyBottom.x);
            glUniform4fv(u_.skyTop, 1, &pass.skyTop.x);
            glBindVertexArray(skyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            break;
        case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearMode::Nothing: break;
    }

    glUseProgram(sceneProgram_);
    currentMode_ = -1;
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(u_.lightDir, 1, &pass.lightDirection.x);
    glUniform3fv(u_.lightColor, 1, &pass.lightColor.x);
    glUniform3fv(u_.ambient, 1, &pass.environment.ambientLight.x);
    glUniform3fv(u_.cameraPos, 1, &pass.position.x);
    glUniform1i(u_.fog, pass.environment.fog ? 1 : 0);
    glUniform3fv(u_.fogColor, 1, &pass.environment.fogColor.x);
    glUniform2f(u_.fogRange, pass.environment.fogStart, pass.environment.fogEnd);
    glUniform1i(u_.mainTex, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (uint32_t b = pass.opaqueBegin; b < pass.opaqueEnd; ++b) DrawBatch(list.batches[b], stats);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (uint32_t b = pass.transparentBegin; b < pass.transparentEnd; ++b) DrawBatch(list.batches[b], stats);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawBatch(const engine::DrawBatch& batch, FrameStats& stats) {
    const GpuMesh& mesh = MeshFor(*batch.mesh);
    if (!mesh.indexCount || !batch.instanceCount) return;
    const Material& material = *batch.material;
    const int mode = static_cast<int>(ModeOf(material));
    if (mode != currentMode_) {
        glUniform1i(u_.mode, mode);
        currentMode_ = mode;
    }
    if (mode == static_cast<int>(SceneShaderMode::Slice)) {
        glUniform1f(u_.cut, Value(batch, Props::Cut(), glm::vec4(1e9f)).x);
        const glm::vec3 direction = glm::vec3(Value(batch, Props::CutDirection(), glm::vec4(0, 1, 0, 0)));
        const glm::vec3 unit = glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
        glUniform3fv(u_.cutDir, 1, &unit.x);
    }
    const Texture* texture = batch.block && batch.block->Properties().GetTexture(Props::MainTexture())
                                 ? batch.block->Properties().GetTexture(Props::MainTexture()).get()
                                 : material.MainTexture().get();
    glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(*texture).name : whiteTexture_);

    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats.drawCalls;
    stats.triangles += static_cast<uint64_t>(mesh.indexCount / 3) * batch.instanceCount;
}

void SceneRenderer::CopyScreen(Texture& target, glm::ivec2 size) {
    GpuTexture& t = TextureFor(target);
    if (t.size != size) {
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        t.size = size;
    }
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::ForgetUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsedFrame < ForgetAfterFrames) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame < ForgetAfterFrames) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
        it = textures_.erase(it);
    }
}

}  // namespace engine::gl
