#pragma once
// GLSL 330 core sources of the 3D renderer.
//
// Scene program (lit, see-through, slice, unlit by uMode): vertex inputs 0 position, 1 normal, 2 uv
// (mesh buffer), 3..6 the model matrix's columns and 7 the colour (instance buffer, one per instance).
// Sky program: a full-screen triangle, "_Color1" at the bottom of the viewport blending to "_Color2"
// at the top.

namespace engine::gl {

enum class SceneShaderMode : int { Lit = 0, SeeThrough = 1, Slice = 2, Unlit = 3 };

extern const char* const SceneVertexShader;
extern const char* const SceneFragmentShader;
extern const char* const SkyVertexShader;
extern const char* const SkyFragmentShader;

}  // namespace engine::gl
