#pragma once
// GLSL sources of the 3D renderer, without their version line (CompileProgram adds ShaderPrelude).
//
// Scene programs (lit, see-through, slice, unlit): vertex inputs 0 position, 1 normal, 2 uv
// (mesh buffer), 3..6 the model matrix's columns and 7 the colour (instance buffer, one per instance).
// Sky program: a full-screen triangle, "_Color1" at the bottom of the viewport blending to "_Color2"
// at the top.

namespace engine::gl {

enum class SceneShaderMode : int { Lit = 0, SeeThrough = 1, Slice = 2, Unlit = 3 };

extern const char* const SceneVertexShader;
// The same scene, drawn without instanced attributes: one indexed draw whose vertex ids are
// instance x uVertsPerMesh + corner; each vertex fetches its corner from uMeshData (two texels:
// position and u, normal and v) and its instance from uInstanceData (five texels: the model matrix's
// columns, the colour). Desktop OpenGL only: OpenGL ES 3.0 has no buffer textures.
extern const char* const ScenePullingVertexShader;
// Each mode is compiled on its own with "#define MODE n" (SceneShaderMode),
// so only the slice program discards and the others keep early depth testing.
extern const char* const SceneFragmentShader;
extern const char* const SkyVertexShader;
extern const char* const SkyFragmentShader;
// The blurred backdrop, drawn with FullScreenVertexShader (shaders.h) over a texture. With uTaps 0 it shows the texture
// (alpha uAlpha); with uTaps 1 it blurs along uStep (texture coordinates between taps), seven taps.
extern const char* const BlurFragmentShader;

}  // namespace engine::gl
