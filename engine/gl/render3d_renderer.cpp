/*
 * Draws a world's frame list with OpenGL and avoids repeating work whose result is still at hand.
 * Render first looks for a blurred shot or a kept picture it can show instead; failing that,
 * DrawList uploads the frame's instances once and runs each camera pass, whose batches go through
 * DrawBatch. Meshes and textures get GPU copies by id on first use, are uploaded again when their
 * version differs, and are dropped after long disuse. Init must succeed before Render, and the GL
 * calls need the same current context throughout, the destructor's included.
 */
#include "engine/gl/render3d_renderer.h"

#include "engine/gl/gl_api.h"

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

// Counted in calls of Render. The check runs on every 120th frame, so a copy last used in frame 1
// survives the check at 600 (age 599) and goes at 720.
constexpr uint64_t ForgetAfterFrames = 600;  // GPU copies of meshes and textures nobody drew for this long

// The result indexes programs_, where Init compiled entry n with MODE n, so the enum's values must
// stay within 0 to 3. Kinds without a case of their own draw as Lit.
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
    // The choice is made per property: a block that sets one value still leaves the others to the
    // material, and `fallback` counts only when neither has the id.
    if (b.block && b.block->Properties().Has(id)) return b.block->Properties().GetVector(id, fallback);
    return b.material->Properties().GetVector(id, fallback);
}

// The corner texture and buffer exist only on the fetched path. Elsewhere their names are 0, which
// the glDelete calls ignore.
void Release(auto& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteTextures(1, &m.cornerTexture);
    glDeleteBuffers(1, &m.cornerBuffer);
}

}  // namespace

// Also runs after an Init that failed halfway, so names that may never have been made are tested
// for zero or left to OpenGL, which skips zeros.
SceneRenderer::~SceneRenderer() {
    if (!glReady_) return;  // never initialised: there is no context to release anything in
    for (auto& [id, m] : meshes_) Release(m);
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.name);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    }
    ReleaseTarget();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    for (const SceneProgram& program : programs_)
        if (program.id) glDeleteProgram(program.id);
    if (instanceTexture_) glDeleteTextures(1, &instanceTexture_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (blurProgram_) glDeleteProgram(blurProgram_);
    glDeleteTextures(2, blurTextures_);
    glDeleteFramebuffers(2, blurFramebuffers_);
}

// The mode is put in front of the fragment source as a constant, so each mode becomes a program of
// its own. `program` is written only on success.
bool SceneRenderer::MakeSceneProgram(SceneProgram& program, const char* vertexSource, int mode, std::string* error) {
    const std::string fragment = "#define MODE " + std::to_string(mode) + "\n" + SceneFragmentShader;
    const unsigned p = CompileProgram(vertexSource, fragment.c_str(), error);
    if (!p) return false;
    const auto loc = [&](const char* n) { return glGetUniformLocation(p, n); };
    // Filled by position, so this list must follow the order of SceneProgram's fields. A location
    // of -1, given here or returned for a uniform the program does not use, is harmless: OpenGL
    // ignores values sent to it.
    program = {p,
               loc("uViewProjection"), -1,                   loc("uMainTex"),     loc("uLightDir"), loc("uLightColor"),
               loc("uAmbient"),        loc("uCameraPos"),    loc("uFog"),         loc("uFogColor"), loc("uFogRange"),
               loc("uCut"),            loc("uCutDir"),       loc("uMeshData"),    loc("uInstanceData"),
               loc("uVertsPerMesh"),   loc("uFirstInstance"), loc("uTextured"),   loc("uFlat")};
    return true;
}

bool SceneRenderer::Init(int samples, std::string* error, InstancePath path, bool samplesOnSoftware) {
    // Set before anything can fail, so that the destructor releases whatever a failed Init had
    // already made.
    glReady_ = true;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    // Both names belong to Mesa's software rasterisers, which run on the CPU.
    software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    // The fetched path reads corners and instances from buffer textures in the vertex shader, in
    // place of instanced attributes. Auto picks it on a software renderer only; in the browser
    // build the first factor is 0, so even an explicit Fetched gives the instanced path.
    fetched_ = LANDMARKS_GL_BUFFER_TEXTURES && (path == InstancePath::Fetched || (path == InstancePath::Auto && software_));
    for (int mode = 0; mode < 4; ++mode)
        if (!MakeSceneProgram(programs_[mode], fetched_ ? ScenePullingVertexShader : SceneVertexShader, mode, error)) return false;
    skyProgram_ = CompileProgram(SkyVertexShader, SkyFragmentShader, error);
    if (!skyProgram_) return false;
    skyBottom_ = glGetUniformLocation(skyProgram_, "uBottom");
    skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
    blurProgram_ = CompileProgram(FullScreenVertexShader, BlurFragmentShader, error);
    if (!blurProgram_) return false;
    blurTex_ = glGetUniformLocation(blurProgram_, "uTex");
    blurStep_ = glGetUniformLocation(blurProgram_, "uStep");
    blurAlpha_ = glGetUniformLocation(blurProgram_, "uAlpha");
    blurTaps_ = glGetUniformLocation(blurProgram_, "uTaps");
    glGenTextures(1, &instanceTexture_);
    // Has no attributes and never gets any. The core profile refuses to draw without a vertex
    // array, so the sky and the blur bind this one and draw three bare vertices.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    // Stands in for the texture of untextured batches, so that unit 0 holds something complete to
    // sample. The filters have to be set, because the default one expects mipmaps and the texture
    // has none.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 4 where the driver allows 8 gives 4. On a software renderer the same request
    // gives 0 unless samplesOnSoftware is set, and a limit of 1 ends as 0 too, so samples_ is
    // either 0 or at least 2.
    samples_ = samples > 1 && (!software_ || samplesOnSoftware) ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (samples_ < 2) samples_ = 0;
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "cannot set up the 3D renderer (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// Finds or makes the GPU copy of a mesh and stamps it as used in this frame. The mesh needs a
// normal and a uv for each position, since all three are read by the same index. An upload leaves
// the mesh's vertex array bound, while a hit binds nothing, so callers bind it themselves.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.Id()];
    m.lastUsedFrame = frame_;
    if (m.version == mesh.Version()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        if (!fetched_) {  // the fetched path reads its corners and instances itself
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
            constexpr GLsizei stride = 8 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
            // Attributes 3 to 6 are the columns of the instance matrix and 7 its colour, advancing
            // once per instance. Their pointers are left to DrawBatch, as they depend on where the
            // batch starts.
            for (GLuint a = 3; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
        // The element buffer is part of the vertex array's state, so binding the array later
        // brings the buffer along. The index upload below relies on that.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    }
    std::vector<float>& vertices = scratchFloats_;  // kept between uploads: new pieces allocate nothing here
    vertices.clear();
    vertices.reserve(mesh.Positions().size() * 8);
    for (size_t i = 0; i < mesh.Positions().size(); ++i) {
        const glm::vec3 p = mesh.Positions()[i], n = mesh.Normals()[i];
        const glm::vec2 uv = mesh.Uvs()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // Has to come before the index upload: without it the indices would go into the element buffer
    // of whichever vertex array was bound last.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<uint32_t>(mesh.Indices().size());
    m.version = mesh.Version();
#if LANDMARKS_GL_BUFFER_TEXTURES
    if (fetched_) {
        // The same scratch memory as `vertices`, free again because glBufferData has already
        // copied the contents.
        std::vector<float>& corners = scratchFloats_;
        corners.clear();
        corners.reserve(mesh.Positions().size() * 8);
        for (size_t i = 0; i < mesh.Positions().size(); ++i) {  // texel one: position and u; texel two: normal and v
            const glm::vec3 p = mesh.Positions()[i], n = mesh.Normals()[i];
            const glm::vec2 uv = mesh.Uvs()[i];
            corners.insert(corners.end(), {p.x, p.y, p.z, uv.x, n.x, n.y, n.z, uv.y});
        }
        m.vertexCount = static_cast<uint32_t>(mesh.Positions().size());
        // The upload above has put the plain indices back into the element buffer, and the vertex
        // count may have changed, so the old repeats are gone. Zero makes EnsureCopies build them
        // anew.
        m.copies = 0;  // the repeated indices are made again on first use
        if (!m.cornerBuffer) {
            glGenBuffers(1, &m.cornerBuffer);
            glGenTextures(1, &m.cornerTexture);
        }
        glBindBuffer(GL_TEXTURE_BUFFER, m.cornerBuffer);
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
        // During a pass unit 0 is the active one, so this binding does not disturb the instance
        // texture on unit 2.
        glBindTexture(GL_TEXTURE_BUFFER, m.cornerTexture);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, m.cornerBuffer);
        glBindBuffer(GL_TEXTURE_BUFFER, 0);
    }
#endif
    return m;
}

// Finds or makes the GPU copy of a texture. The texture is left bound only when it was uploaded,
// so callers bind the name themselves.
SceneRenderer::GpuTexture& SceneRenderer::TextureFor(const Texture& texture) {
    GpuTexture& t = textures_[texture.Id()];
    t.lastUsedFrame = frame_;
    const glm::ivec2 size(texture.Width(), texture.Height());
    // A render target gets empty storage once and ignores versions from then on: CopyScreen fills
    // it on the GPU, and another upload would wipe that picture.
    if (t.name && (texture.IsRenderTarget() || t.version == texture.Version())) return t;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.IsRenderTarget() ? nullptr : texture.Pixels().data());
    // Filter and wrap mode are read only during an upload. Changing them on a texture takes effect
    // once its version changes as well.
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

// Uploads when needed and counts as a use. The name should be asked for again each frame rather
// than stored, because ForgetUnused deletes copies that go unused.
unsigned SceneRenderer::TextureName(const Texture& texture) { return TextureFor(texture).name; }

// Besides freeing the buffers this forgets what was shown, and the zero size makes the next
// EnsureTarget build everything again.
void SceneRenderer::ReleaseTarget() {
    if (targetFramebuffer_) glDeleteFramebuffers(1, &targetFramebuffer_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    targetFramebuffer_ = targetColor_ = targetDepth_ = 0;
    targetSize_ = glm::ivec2(0);
    targetComplete_ = keptInTarget_ = false;
    shown_.Invalidate();
}

// The renderer's own target of the window's size: multisampled colour and depth to draw into and
// resolve from, or (without multisampling) a plain colour copy of a still picture. False when the driver
// refuses it: then everything is drawn straight into the window and nothing is kept.
bool SceneRenderer::EnsureTarget(glm::ivec2 size) {
    // A refusal is remembered together with its size, so the driver is asked once per size and not
    // in every frame.
    if (size == targetSize_) return targetComplete_;
    // New storage has undefined contents, so a picture kept at the old size must not be shown
    // again.
    keptInTarget_ = false;
    if (!targetFramebuffer_) {
        glGenFramebuffers(1, &targetFramebuffer_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
    // With samples_ at 0 this gives ordinary single-sampled storage, so one call serves both kinds
    // of target.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, LANDMARKS_GL_TARGET_FORMAT, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
    // Without multisampling the target only receives finished pictures. The scene itself is drawn
    // in the window, with the window's own depth buffer.
    if (samples_) {
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    }
    targetComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!targetComplete_) samples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetSize_ = size;
    return targetComplete_;
}

// Tells whether Render would leave the same picture, without touching OpenGL. targetSize_ is the
// size of the last drawn frame, recorded even if the driver refused the target. While a backdrop
// fades, say from 0.4 to 0.5, the opacities differ and the frame must be drawn.
bool SceneRenderer::IsUnchanged(const RenderWorld& world, glm::ivec2 drawableSize) const {
    const FrameList& list = world.GetFrameList();
    if (drawableSize != targetSize_ || list.backdrop.opacity != shownBlur_) return false;
    if (list.backdrop.opacity >= 1 && HasShot(drawableSize)) return true;  // the scene behind does not show
    return shown_.Matches(list);
}

// Copies colour only, 0 meaning the window, and leaves the window bound. Resolving a multisampled
// source requires equal rectangles on both sides, so this cannot scale. Blits also obey the
// scissor test, which DrawList switches off when it ends.
void SceneRenderer::Blit(unsigned from, unsigned to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A changing scene is drawn straight into the window (through the multisampled target where there is
// one). Without multisampling, a picture that stays the same for a second frame is copied into the
// target as well, and from the third frame on only that copy is shown: a moving camera pays no copy,
// a still one no drawing.
bool SceneRenderer::Render(RenderWorld& world, glm::ivec2 drawableSize) {
    const auto start = std::chrono::steady_clock::now();
    const FrameList& list = world.GetFrameList();
    FrameStats& stats = world.Stats();
    stats.drawCalls = 0;
    stats.triangles = 0;
    stats.sceneReused = false;
    ++frame_;
    // The false result tells the caller that nothing was drawn or cleared. The shown list is
    // invalidated so that a scene coming back later is drawn and not taken for one still on
    // screen. keptInTarget_ can stay as it is, since it counts only together with a matching list.
    if (list.passes.empty() || drawableSize.x <= 0 || drawableSize.y <= 0 || !programs_[0].id) {
        stats.drawMs = 0;
        shown_.Invalidate();
        shotValid_ = false;
        shownBlur_ = 0;
        return false;
    }
    // Must run before keptInTarget_ is looked at, because a new size resets it. After a resize the
    // list may still match, but the scene is then drawn afresh.
    const bool target = EnsureTarget(drawableSize);
    const bool same = shown_.Matches(list);
    const float blur = std::min(list.backdrop.opacity, 1.0f);
    if (blur <= 0) shotValid_ = false;  // the next window takes a new shot
    if (blur >= 1 && HasShot(drawableSize)) {
        stats.sceneReused = true;  // only the blurred shot shows
    } else if (target && same && keptInTarget_) {
        Blit(targetFramebuffer_, 0, drawableSize);
        stats.sceneReused = true;
    } else {
        // When there are samples the scene is drawn into the target and resolved to the window;
        // otherwise it goes straight to the window. Either way the copying happens before the blur
        // and the UI go on top, so the kept picture is the bare scene.
        const bool multisampled = target && samples_;
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? targetFramebuffer_ : 0);
        DrawList(list, drawableSize, stats);
        if (multisampled) Blit(targetFramebuffer_, 0, drawableSize);
        else if (target && same) Blit(0, targetFramebuffer_, drawableSize);
        // A multisampled target holds every picture just drawn, so there a still scene is reused
        // from its second frame on, one frame earlier than without multisampling.
        keptInTarget_ = target && (multisampled || same);
        if (!same) shown_.Keep(list);
        // Runs after the resolve, because CopyScreen reads the window. Frames that reuse a picture
        // skip it, and the textures keep their earlier copy.
        for (const CameraPass& pass : list.passes)
            if (pass.screenCopy) CopyScreen(*pass.screenCopy, drawableSize);
    }
    // One shot serves a whole fade: with opacities 0, 0.3, 0.6 and 1 it is taken at 0.3 and reused
    // after that, even if the scene moves underneath. It has to be taken before ShowShot, or it
    // would contain its own blur.
    if (blur > 0 && !HasShot(drawableSize)) TakeShot(list.backdrop, drawableSize);
    if (blur > 0) ShowShot(blur, drawableSize, stats);
    // Stored unclamped because IsUnchanged compares it with the raw value. An opacity of 1.2
    // stored as 1 would never match again, and a still window would be redrawn each frame.
    shownBlur_ = list.backdrop.opacity;
    if (frame_ % 120 == 0) ForgetUnused();
    // Time spent on the CPU issuing the calls. The GPU may still be working on them.
    stats.drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// The picture in the window now, scaled down into the first blur texture and blurred there.
void SceneRenderer::TakeShot(const BackdropBlur& blur, glm::ivec2 size) {
    // Each step of `downsample` halves the size: 1920x1080 with 2 becomes 480x270. The lower bound
    // of 1 keeps a tiny window from giving an empty texture. `downsample` must be at least 0 and
    // below 31 for the shifts here and further down.
    const glm::ivec2 small = glm::max(glm::ivec2(size.x >> blur.downsample, size.y >> blur.downsample), glm::ivec2(1));
    if (!blurTextures_[0]) {
        glGenTextures(2, blurTextures_);
        glGenFramebuffers(2, blurFramebuffers_);
    }
    if (small != blurSize_) {
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, blurTextures_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, small.x, small.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, blurFramebuffers_[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTextures_[i], 0);
        }
        blurSize_ = small;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurFramebuffers_[0]);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, small.x, small.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    // Any of these left on could clip, reject or mix the blur's full-screen triangles.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, small.x, small.y);
    glUseProgram(blurProgram_);
    glUniform1i(blurTex_, 0);
    // ShowShot sets this to 0 on the same program, and uniforms persist, so both have to set it on
    // every use.
    glUniform1i(blurTaps_, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(skyVao_);
    // Converts the blur size to pixels of the small texture. A blurSize of 8 with downsample 2
    // gives 2, so three iterations spread by 2, 3 and 4 pixels; in a texture 480 wide the first
    // step is 2/480 of its width.
    const float reduced = blur.blurSize / static_cast<float>(1 << blur.downsample);
    for (int i = 0; i < blur.iterations; ++i) {
        const float spread = reduced + static_cast<float>(i);
        // Across from texture 0 to 1, then down from 1 to 0. Each iteration therefore ends in
        // texture 0, the one ShowShot reads; with no iterations it simply holds the shrunken
        // picture.
        BlurPass(0, {spread / static_cast<float>(small.x), 0});
        BlurPass(1, {0, spread / static_cast<float>(small.y)});
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shotValid_ = true;
    shotSize_ = size;
}

// One direction of one blur iteration: texture `from` into the other one.
void SceneRenderer::BlurPass(int from, glm::vec2 step) {
    // Draws into the texture that is not being read, since sampling the one being drawn into is
    // undefined. Program, viewport, vertex array and the other state are those set by TakeShot.
    glBindFramebuffer(GL_FRAMEBUFFER, blurFramebuffers_[1 - from]);
    glBindTexture(GL_TEXTURE_2D, blurTextures_[from]);
    glUniform2f(blurStep_, step.x, step.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The blurred shot over the window, `alpha` of the way faded in.
void SceneRenderer::ShowShot(float alpha, glm::ivec2 size, FrameStats& stats) {
    // The small texture is stretched over the whole window, its linear filter smoothing the
    // enlargement.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (alpha < 1) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque window stays opaque: at 0.3 over 1 it
        // becomes 0.3 + 0.7 = 1, where the colour factors would leave 0.09 + 0.7 = 0.79.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(blurProgram_);
    glUniform1i(blurTex_, 0);
    glUniform1i(blurTaps_, 0);
    glUniform1f(blurAlpha_, alpha);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blurTextures_[0]);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
}

// Draws into whatever framebuffer the caller has bound. The list must have at least one pass,
// which Render has checked.
void SceneRenderer::DrawList(const FrameList& list, glm::ivec2 drawableSize, FrameStats& stats) {
    // All instances of the frame in one upload; batches point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The buffer at least doubles when it has to grow: from 1000 bytes, a need of 1200 gives 2000
    // and a need of 5000 gives 5000. A slowly growing scene thus enlarges it only now and then.
    const size_t bytes = list.instances.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Fresh storage of the same size lets the driver leave the old one to draws still reading
        // it, so the upload need not wait for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
#if LANDMARKS_GL_BUFFER_TEXTURES
    // The fetched path reads the same buffer through a texture, four floats to a texel. Before the
    // first instance arrives there is no storage to attach.
    if (fetched_ && instanceCapacity_) {
        glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceVbo_);
    }
#endif

    // Passes give their rectangles in units of screenSize. For a screen of 960x540 in a drawable
    // of 1920x1080 the scale is 2 both ways; the lower bound of 1 avoids a division by zero.
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(list.screenSize, glm::ivec2(1)));
    // Where the first camera does not reach (a viewport beside a panel) shows its backdrop colour, not
    // an older frame.
    const CameraPass& first = list.passes.front();
    if (first.pixelRect != glm::ivec4(0, 0, list.screenSize.x, list.screenSize.y)) {
        const glm::vec4 backdrop = first.clear == ClearMode::Sky ? first.skyBottom : first.clearColor;
        glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
        // glClear obeys the depth mask, so depth would stay uncleared with writes off. It also
        // obeys the scissor box, which is why this comes before the scissor test is enabled.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Keeps each pass's clear inside its own rectangle; a viewport alone does not limit glClear.
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front (left-handed world)
    for (const CameraPass& pass : list.passes) DrawPass(list, pass, scale, stats);
    // Puts back the state changed above, so that the blits, the blur and the UI that follow start
    // from known settings.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::DrawPass(const FrameList& list, const CameraPass& pass, glm::vec2 scale, FrameStats& stats) {
    // The rectangle is x, y, width, height, scaled and rounded to whole pixels. At a scale of 1.5,
    // x = 5 becomes 7.5 and then 8, and a width of 101 becomes 151.5 and then 152.
    const glm::ivec4 r(glm::round(glm::vec4(pass.pixelRect) * glm::vec4(scale, scale)));
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
    // The depth clears below do nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
        case ClearMode::Color:
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky:  // drawn after the opaque batches, only where they left the far plane
        case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearMode::Nothing: break;
    }

    // Uniforms belong to a program, so all of them are set up front and batches can switch freely.
    // That leaves the last program in use, and clearing current_ makes the first batch choose its
    // own.
    for (SceneProgram& program : programs_) SetPassUniforms(program, pass);
    current_ = nullptr;
#if LANDMARKS_GL_BUFFER_TEXTURES
    if (fetched_) {
        // Stays bound for the whole pass. Unit 0 is made active again because DrawBatch and
        // TextureFor bind to the active unit.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
        glActiveTexture(GL_TEXTURE0);
    }
#endif

    glEnable(GL_DEPTH_TEST);
    // Accepts equal depth, so that the sky on the far plane passes against a cleared depth of 1.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (uint32_t b = pass.opaqueBegin; b < pass.opaqueEnd; ++b) DrawBatch(list.batches[b], stats);
    if (pass.clear == ClearMode::Sky) DrawSky(pass, stats);
    // DrawSky has put its own program in use, so the remembered one no longer holds.
    current_ = nullptr;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent batches are tested against the opaque depth but write none, so they do not hide
    // one another. They blend in list order, which therefore decides how they overlap.
    glDepthMask(GL_FALSE);
    for (uint32_t b = pass.transparentBegin; b < pass.transparentEnd; ++b) DrawBatch(list.batches[b], stats);
    glDepthMask(GL_TRUE);
}

// Grows the repeated indices to a power of two, at least 256, so that 300 instances get 512 copies
// and small changes in number cost nothing. Needs the vertexCount set by MeshFor, and copies times
// that count must fit in 32 bits.
void SceneRenderer::EnsureCopies(GpuMesh& gpu, const Mesh& mesh, uint32_t instances) {
    if (gpu.copies >= instances) return;
    // Indices of the mesh repeated for each copy, shifted by its corners: vertex id = copy x corners +
    // corner, which the shader splits into the instance and the corner. Repeated corners within a copy
    // are shaded once.
    uint32_t copies = 256;
    while (copies < instances) copies *= 2;
    std::vector<uint32_t>& indices = scratchIndices_;
    indices.clear();
    indices.reserve(static_cast<size_t>(copies) * mesh.Indices().size());
    // With 4 corners, corner 3 of copy 2 gets 2 x 4 + 3 = 11, which splits back into 11 / 4 = 2
    // and remainder 3. A draw of fewer instances uses just the front of this list.
    for (uint32_t c = 0; c < copies; ++c)
        for (const uint32_t i : mesh.Indices()) indices.push_back(c * gpu.vertexCount + i);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    gpu.copies = copies;
}

void SceneRenderer::SetPassUniforms(SceneProgram& p, const CameraPass& pass) {
    glUseProgram(p.id);
    // Matrices apply from the right: world to camera first, then camera to clip space.
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(p.lightDir, 1, &pass.lightDirection.x);
    glUniform3fv(p.lightColor, 1, &pass.lightColor.x);
    glUniform3fv(p.ambient, 1, &pass.environment.ambientLight.x);
    glUniform3fv(p.cameraPos, 1, &pass.position.x);
    glUniform1i(p.fog, pass.environment.fog ? 1 : 0);
    glUniform3fv(p.fogColor, 1, &pass.environment.fogColor.x);
    glUniform2f(p.fogRange, pass.environment.fogStart, pass.environment.fogEnd);
    // Texture units, the same for all programs: 0 the material's texture, 1 the mesh corners, 2
    // the instances.
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.meshData, 1);
    glUniform1i(p.instanceData, 2);
    // DrawBatch sends these two only when they differ from isTextured and isFlat, so uniform and
    // remembered value have to be reset together.
    glUniform1i(p.textured, 0);
    glUniform1i(p.flat, 0);
    p.isTextured = p.isFlat = false;
}

void SceneRenderer::DrawSky(const CameraPass& pass, FrameStats& stats) {
    // The sky leaves the depth buffer alone, and with culling off the winding of its triangle does
    // not matter. Both settings are put back for what follows.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glUniform4fv(skyBottom_, 1, &pass.skyBottom.x);
    glUniform4fv(skyTop_, 1, &pass.skyTop.x);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws one mesh for a run of instances. Programs and flags are switched only on a change, so
// current_ and the flags must match the real GL state.
void SceneRenderer::DrawBatch(const engine::DrawBatch& batch, FrameStats& stats) {
    const GpuMesh& mesh = MeshFor(*batch.mesh);
    if (!mesh.indexCount || !batch.instanceCount) return;
    const Material& material = *batch.material;
    const SceneShaderMode mode = ModeOf(material);
    SceneProgram& p = programs_[static_cast<int>(mode)];
    if (&p != current_) {
        glUseProgram(p.id);
        current_ = &p;
    }
    // Sent for each Slice batch, not remembered, because the property block can change the values
    // from batch to batch.
    if (mode == SceneShaderMode::Slice) {
        glUniform1f(p.cut, Value(batch, Props::Cut(), glm::vec4(1e9f)).x);
        const glm::vec3 direction = glm::vec3(Value(batch, Props::CutDirection(), glm::vec4(0, 1, 0, 0)));
        // Normalising a zero vector would give NaN, so a direction shorter than about 1e-6 is
        // replaced by straight up.
        const glm::vec3 unit = glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
        glUniform3fv(p.cutDir, 1, &unit.x);
    }
    // A texture in the property block wins over the material's. Either may be absent, which leads
    // to the white texture.
    const Texture* texture = batch.block && batch.block->Properties().GetTexture(Props::MainTexture())
                                 ? batch.block->Properties().GetTexture(Props::MainTexture()).get()
                                 : material.MainTexture().get();
    glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(*texture).name : whiteTexture_);
    if (batch.mesh->FlatShaded() != p.isFlat) {
        p.isFlat = batch.mesh->FlatShaded();
        glUniform1i(p.flat, p.isFlat ? 1 : 0);
    }
    if ((texture != nullptr) != p.isTextured) {
        p.isTextured = texture != nullptr;
        glUniform1i(p.textured, p.isTextured ? 1 : 0);
    }

#if LANDMARKS_GL_BUFFER_TEXTURES
    if (fetched_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_BUFFER, mesh.cornerTexture);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(p.vertsPerMesh, static_cast<GLint>(mesh.vertexCount));
        // Vertex ids start at 0 in every draw, so the shader needs the batch's offset into the
        // frame's instances.
        glUniform1i(p.firstInstance, static_cast<GLint>(batch.firstInstance));
        // May replace the contents of the element buffer, so it has to come before the draw.
        EnsureCopies(const_cast<GpuMesh&>(mesh), *batch.mesh, batch.instanceCount);
        glBindVertexArray(mesh.vao);
        // One plain draw covers all instances: 36 indices and 10 instances make 360 indices, or
        // 120 triangles.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount * batch.instanceCount), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<uint64_t>(mesh.indexCount / 3) * batch.instanceCount;
        return;
    }
#endif
    // OpenGL 3.3 and WebGL2 have no draw call that starts at a given instance, so the pointers are
    // moved to the batch's first one instead. Each pointer remembers the buffer bound when it is
    // set, hence the bind of instanceVbo_; matrix column 2 lies 32 bytes after `base`.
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

// Copies the window's picture into a texture that materials can sample, so it needs the finished
// scene in the window.
void SceneRenderer::CopyScreen(Texture& target, glm::ivec2 size) {
    GpuTexture& t = TextureFor(target);
    // The storage takes the window's size whatever size the texture was declared with: one of
    // 256x256 becomes 1920x1080 in such a window. Recording the size avoids reallocating until the
    // window changes.
    if (t.size != size) {
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        t.size = size;
    }
    // Made once: the attachment refers to the texture's name and so survives new storage.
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

// Frees copies that have not been drawn for a while; a later use uploads them again. Frames
// showing a kept picture or the blurred shot draw no batches and so do not count as use, and a
// scene held still that way can lose its copies too.
void SceneRenderer::ForgetUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // lastUsedFrame is never ahead of frame_, so the unsigned difference cannot wrap.
        if (frame_ - it->second.lastUsedFrame < ForgetAfterFrames) {
            ++it;
            continue;
        }
        Release(it->second);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame < ForgetAfterFrames) {
            ++it;
            continue;
        }
        // A render target loses its picture here and stays empty until the next screen copy.
        glDeleteTextures(1, &it->second.name);
        if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
        it = textures_.erase(it);
    }
}

}  // namespace engine::gl
