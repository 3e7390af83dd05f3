#pragma once
// GLSL sources and the helper that builds programs from them. Needs a current GL context.
//
// The sources carry no version line: CompileProgram puts ShaderPrelude before each, GLSL 3.30 core on
// the desktop and GLSL ES 3.00 in the browser (WebGL2), so one source serves both. They keep to what
// both languages accept (no buffer textures outside the desktop-only fetched path).

#include <string>

namespace engine::gl {

// The UI: textured quads, glyphs (signed distances from the glyph atlas) and rounded boxes (signed
// distance to the rounded outline) in one program, chosen per vertex by shape.w (0, 1, 2).
// Vertex inputs: 0 position (canvas pixels, y up), 1 uv (texture coordinates; rounded box: the point
// relative to its centre), 2 colour (straight alpha, bytes), 3 shape (rounded box: half size, radius).
// Uniforms: uCanvasSize (pixels), uTexture (unit 0), uSpread (texels of distance the atlas keeps on
// each side of an outline).
extern const char* const CanvasVertexShader;
extern const char* const CanvasFragmentShader;

// One triangle that covers the screen, drawn with three vertices and no inputs; passes vUv (0 to 1 over
// the screen) to the fragment shader. For programs that draw a texture over the whole screen.
extern const char* const FullScreenVertexShader;

// "#version 330 core", or "#version 300 es" with its precisions.
extern const char* const ShaderPrelude;

// A linked program, or 0 with the compiler's or linker's log in `error`.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine::gl
