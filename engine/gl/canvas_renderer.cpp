/*
 * Draws the UI's draw list with OpenGL, either straight into the bound framebuffer or into a
 * texture that can be laid over later frames. Init builds the programs and buffers and has to
 * succeed first, with a GL context current. Render uploads the list's vertices and indices, then
 * draws command by command, fetching GL textures through TextureFor, which uploads pixels on first
 * use and when their version changes. RenderToCache runs the same Render into the cache texture,
 * and DrawCache blends that texture over the screen.
 */
#include "engine/gl/canvas_renderer.h"

#include "engine/gl/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/shaders.h"
#include "engine/log.h"
#include "engine/text/font_atlas.h"
#include "engine/ui/fonts.h"
#include "engine/ui/textures.h"

namespace engine::gl {

namespace {

// Masked images: the texel and colour as usual, times the mask's alpha where the vertex's mask
// coordinates (relative to the image's centre, in image heights) fall, the mask `uMaskSize` heights
// across. Outside the mask nothing is drawn.
const char* const MaskedVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uCanvasSize;
out vec4 vColor;
out vec2 vUv;
out vec2 vMask;
void main() {
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
    vMask = aShape.xy;
}
)";

// The mask's centre is at vMask (0, 0). With uMaskSize 0.5, a vMask y of 0.25 gives 0.25 / 0.5 +
// 0.5 = 1.0, which flips to 0, the mask's top row. The range test is needed because clamped
// sampling would otherwise stretch the mask's edge texels outwards.
const char* const MaskedFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
in vec2 vMask;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform float uMaskSize;
out vec4 fragColor;
void main() {
    vec2 m = vMask / max(uMaskSize, 1e-4) + 0.5;
    // Rows of the mask run top to bottom, as the texture's; y up here.
    m.y = 1.0 - m.y;
    float mask = (m.x < 0.0 || m.y < 0.0 || m.x > 1.0 || m.y > 1.0) ? 0.0 : texture(uMask, m).a;
    fragColor = vColor * texture(uTexture, vUv);
    fragColor.a *= mask;
    if (fragColor.a <= 0.0) discard;
}
)";

// The cached UI over the screen (a full-screen triangle): the texture's premultiplied colours.
const char* const CacheFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Recorded in the bound vertex array for the buffer bound to GL_ARRAY_BUFFER, so both must be
// bound before the call.
void VertexAttribute(GLuint index, int components, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalized ? GL_TRUE : GL_FALSE, sizeof(ui::UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Needs the GL context still current. Names that are 0 are skipped, so an Init that stopped
// halfway is cleaned up too.
CanvasRenderer::~CanvasRenderer() {
    for (const GlTexture& t : textures_)
        if (t.name) glDeleteTextures(1, &t.name);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (maskProgram_) glDeleteProgram(maskProgram_);
    if (cacheProgram_) glDeleteProgram(cacheProgram_);
    if (cacheVao_) glDeleteVertexArrays(1, &cacheVao_);
    if (cacheTexture_) glDeleteTextures(1, &cacheTexture_);
    if (cacheFramebuffer_) glDeleteFramebuffers(1, &cacheFramebuffer_);
}

bool CanvasRenderer::InitCacheProgram(std::string* error) {
    cacheProgram_ = CompileProgram(FullScreenVertexShader, CacheFragmentShader, error);
    if (!cacheProgram_) return false;
    glUseProgram(cacheProgram_);
    glUniform1i(glGetUniformLocation(cacheProgram_, "uTexture"), 0);
    glGenVertexArrays(1, &cacheVao_);  // the triangle comes from the vertex ids alone
    return true;
}

// Makes the cache texture and its framebuffer match `size`, and returns whether they can be drawn
// into. New storage has undefined contents, so the cache counts as invalid until RenderToCache
// fills it.
bool CanvasRenderer::EnsureCache(glm::ivec2 size) {
    if (!cacheProgram_ || size.x <= 0 || size.y <= 0) return false;
    if (cacheFramebuffer_ && cacheSize_ == size) return true;
    if (!cacheTexture_) glGenTextures(1, &cacheTexture_);
    if (!cacheFramebuffer_) glGenFramebuffers(1, &cacheFramebuffer_);
    glBindTexture(GL_TEXTURE_2D, cacheTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 present the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cacheTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Size 0 after a failure never equals a requested size, so the next call tries again.
    cacheSize_ = complete ? size : glm::ivec2(0);
    cacheValid_ = false;
    return complete;
}

// Invalid from the start, so a failure leaves no old picture to be drawn. The framebuffer bound
// before the call is bound again afterwards.
bool CanvasRenderer::RenderToCache(const ui::DrawList& list, glm::ivec2 viewportSize) {
    cacheValid_ = false;
    if (!EnsureCache(viewportSize)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer_);
    const Color transparent{0, 0, 0, 0};
    glViewport(0, 0, viewportSize.x, viewportSize.y);
    // glClear obeys the scissor rectangle; one left on would keep old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(transparent.r, transparent.g, transparent.b, transparent.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // No clear colour is passed, because Render clears to alpha 1 and the cache would then hide
    // everything beneath it. Blending onto transparent black leaves premultiplied colours: white
    // at alpha 0.5 is stored as (0.5, 0.5, 0.5, 0.5).
    Render(list, viewportSize, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    cacheValid_ = true;
    return true;
}

// Does nothing without a cache for this size. A cached (0.5, 0.5, 0.5, 0.5) over blue (0, 0, 1)
// gives (0.5, 0.5, 1); multiplying by alpha again would darken it.
void CanvasRenderer::DrawCache(glm::ivec2 viewportSize) {
    if (!HasCache(viewportSize)) return;
    glViewport(0, 0, viewportSize.x, viewportSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the colours are premultiplied already
    glUseProgram(cacheProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cacheTexture_);
    glBindVertexArray(cacheVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(program_);
}

bool CanvasRenderer::InitMaskProgram(std::string* error) {
    maskProgram_ = CompileProgram(MaskedVertexShader, MaskedFragmentShader, error);
    if (!maskProgram_) return false;
    maskCanvasSizeUniform_ = glGetUniformLocation(maskProgram_, "uCanvasSize");
    maskSizeUniform_ = glGetUniformLocation(maskProgram_, "uMaskSize");
    glUseProgram(maskProgram_);
    // The image is read from unit 0 and the mask from unit 1, as Render binds them.
    glUniform1i(glGetUniformLocation(maskProgram_, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(maskProgram_, "uMask"), 1);
    return true;
}

bool CanvasRenderer::HasFont() const { return ui::Fonts::Default().IsLoaded(); }

bool CanvasRenderer::Init(const std::string& fontOverride, std::string* error) {
    if (program_) return true;
    if (!fontOverride.empty()) ui::Fonts::SetOverride(fontOverride);
    ui::Fonts::Default();

    program_ = CompileProgram(CanvasVertexShader, CanvasFragmentShader, error);
    if (!program_) return false;
    canvasSizeUniform_ = glGetUniformLocation(program_, "uCanvasSize");
    if (!InitMaskProgram(error) || !InitCacheProgram(error)) return false;
    // The two calls above left their own programs in use, and glUniform acts on the program in
    // use.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glUniform1f(glGetUniformLocation(program_, "uSpread"), static_cast<float>(text::FontAtlas::Spread));

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // Bound first, because the vertex array records the index buffer and the attributes set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    VertexAttribute(0, 2, GL_FLOAT, false, offsetof(ui::UiVertex, position));
    VertexAttribute(1, 2, GL_FLOAT, false, offsetof(ui::UiVertex, uv));
    VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(ui::UiVertex, color));
    VertexAttribute(3, 4, GL_FLOAT, false, offsetof(ui::UiVertex, shape));
    glBindVertexArray(0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "cannot set up the UI buffers (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// Returns the GL texture for `id`, with the white texture standing in for an unknown id. It binds
// only when it uploads, so callers bind the result themselves.
unsigned CanvasRenderer::TextureFor(ui::TextureId id) {
    const ui::TextureData* data = ui::Textures::Get(id);
    if (!data) data = ui::Textures::Get(ui::WhiteTexture), id = ui::WhiteTexture;
    if (textures_.size() <= id) textures_.resize(id + 1);
    // Taken after the resize, which may move the elements.
    GlTexture& t = textures_[id];
    if (t.name && t.version == data->version) return t.name;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Rows are tightly packed. With the default alignment of 4, a one-channel image 5 pixels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A one-channel texture samples with alpha 1, so a mask, which is read through its alpha,
    // needs four channels to have a shape.
    const bool single = data->channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, data->size.x, data->size.y, 0, single ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, data->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = data->version;
    return t.name;
}

void CanvasRenderer::Render(const ui::DrawList& list, glm::ivec2 viewportSize, const Color* clear) {
    glViewport(0, 0, viewportSize.x, viewportSize.y);
    if (clear) {
        glClearColor(clear->r, clear->g, clear->b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Tested after the clear, so an empty list still gives a cleared screen.
    if (!program_ || list.indices.empty()) return;

    // Without a depth test the order of the commands decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up like coverage, so a framebuffer cleared opaque stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 canvasSize = glm::max(list.screenSize, glm::vec2(1));
    glUseProgram(maskProgram_);
    glUniform2f(maskCanvasSizeUniform_, canvasSize.x, canvasSize.y);
    glUseProgram(program_);
    glUniform2f(canvasSizeUniform_, canvasSize.x, canvasSize.y);
    bool masked = false;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    // Canvas units to pixels: a viewport 1920 wide over a canvas 960 wide gives 2.
    const glm::vec2 scale = glm::vec2(viewportSize) / canvasSize;
    for (const ui::DrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        if (command.clipped) {
            // Rounded outwards so partly covered pixels stay: at scale 1, a clip from 10.3 to 20.6
            // becomes 10 to 21, 11 pixels wide.
            const glm::ivec2 a = glm::ivec2(glm::floor(command.clip.min * scale));
            const glm::ivec2 b = glm::ivec2(glm::ceil(command.clip.Max() * scale));
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error that would leave the previous rectangle in force.
            glScissor(a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool withMask = command.mask != ui::WhiteTexture;
        if (withMask != masked) {
            masked = withMask;
            glUseProgram(masked ? maskProgram_ : program_);
        }
        if (masked) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, TextureFor(command.mask));
            // Back to unit 0, where the image is uploaded and bound next.
            glActiveTexture(GL_TEXTURE0);
            glUniform1f(maskSizeUniform_, command.maskSize);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    // Left off so that the next clear reaches the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(program_);
}

}  // namespace engine::gl
