/*
 * Holds the GLSL for flat drawing and turns pairs of sources into linked programs. CompileProgram
 * sends each source through CompileStage, which puts the prelude in front, and then links the two
 * shaders. A failure at any step puts the driver's log into the error string, deletes the GL
 * objects made so far and returns 0.
 */
#include "engine/gl/shaders.h"

#include "engine/gl/gl_api.h"

#include <algorithm>
#include <vector>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// Floats as precise as the desktop's: the UI's distances and the scene's depths need them on phones.
const char* const ShaderPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";
#else
// The version directive has to come before all other GLSL and end its own line, so the newline
// here is needed.
const char* const ShaderPrelude = "#version 330 core\n";
#endif

// The corners are (-1, -1), (3, -1) and (-1, 3), which give vUv (0, 0), (2, 0) and (0, 2).
// Clipping leaves the part where both run from 0 to 1.
const char* const FullScreenVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// vShape is flat, so a triangle takes it from a single vertex: its three corners must carry the
// same shape.
const char* const CanvasVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uCanvasSize;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vShape;
void main() {
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);  // canvas y grows upwards, as GL's
    vColor = aColor;
    vUv = aUv;
    vShape = aShape;
}
)";

// The kind in vShape.w is split at 0.5 and 1.5 rather than compared for equality. Both distance
// branches give half coverage on the outline and fade over about one pixel. For a glyph, a stored
// 160 with a spread of 4 is (160 - 128) * 4 / 128 = 1 texel inside; at 2 texels per pixel that
// gives 1 / 2 + 0.5, full coverage.
const char* const CanvasFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
flat in vec4 vShape;
uniform sampler2D uTexture;
uniform float uSpread;
out vec4 fragColor;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    if (vShape.w < 0.5) {
        vec4 texel = texture(uTexture, vUv);
        fragColor = vColor * texel;
        if (fragColor.a <= 0.0) discard;
        return;
    }
    float coverage;
    if (vShape.w < 1.5) {
        // Baked distances: 128/255 on the outline, 128/Spread steps of 1/255 per texel. The pixel size
        // comes from the texture coordinates, which change smoothly: the distances themselves fold at
        // the middle of a thin stroke, and small text would lose its strokes.
        vec2 texel = vUv * vec2(textureSize(uTexture, 0));
        float texelsPerPixel = max(0.5 * (length(dFdx(texel)) + length(dFdy(texel))), 1e-4);
        float texels = (texture(uTexture, vUv).r - 128.0 / 255.0) * 255.0 * uSpread / 128.0;
        coverage = clamp(texels / texelsPerPixel + 0.5, 0.0, 1.0);
    } else {
        float pixel = max(length(fwidth(vUv)) * 0.70710678, 1e-4);
        coverage = clamp(0.5 - RoundedBoxDistance(vUv, vShape.xy, vShape.z) / pixel, 0.0, 1.0);
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

namespace {

// The length GL reports includes the terminator and is 0 when there is no log; the minimum of one
// zeroed char makes that case an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The caller owns the returned shader; after a failure nothing is left to delete.
GLuint CompileStage(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {ShaderPrelude, source};
    // With null lengths GL reads each part up to its terminator and joins them in order, prelude
    // first.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Both shaders are still attached, so this only marks them; they go when the program is
    // deleted, including after a failed link.
    glDeleteShader(vertex);  // the program keeps what it needs
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    if (error) *error = "shader program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine::gl
