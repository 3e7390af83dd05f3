#pragma once
// The OpenGL the renderers draw with: desktop OpenGL 3.3 core through GLEW, or OpenGL ES 3.0 (WebGL2)
// in the browser build. The renderers keep to what both have; the few things only the desktop has
// (buffer textures) are behind LANDMARKS_GL_BUFFER_TEXTURES, and the format of the renderer's own
// target follows the window's.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define LANDMARKS_GL_BUFFER_TEXTURES 0
// An opaque WebGL canvas is RGB8, and a multisampled picture resolves only into its own format.
#define LANDMARKS_GL_TARGET_FORMAT GL_RGB8
#else
#include <GL/glew.h>
#define LANDMARKS_GL_BUFFER_TEXTURES 1
#define LANDMARKS_GL_TARGET_FORMAT GL_RGBA8
#endif
