#pragma once
// GLSL 330 core sources and the helper that builds programs from them. Needs a current GL context.

#include <string>

namespace engine::gl {

// The 2D canvas: rounded rectangles (signed distance to the rounded outline) and text (signed
// distances from the glyph atlas) in one program, so a whole canvas is one draw call in item order.
// Vertex inputs: 0 position (canvas pixels), 1 colour (straight alpha), 2 local (rectangle: pixels
// from its centre; glyph: atlas uv), 3 shape (rectangle: half size, corner radius, 0; glyph: 0, 0, 0, 1).
// Uniforms: uCanvasSize (pixels), uAtlas (texture unit of the glyph atlas), uSpread (texels of
// distance the atlas keeps on each side of an outline).
extern const char* const CanvasVertexShader;
extern const char* const CanvasFragmentShader;

// A linked program, or 0 with the compiler's or linker's log in `error`.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine::gl
