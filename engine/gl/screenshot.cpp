/*
 * Reads the back buffer of the current window's context, turns its rows upside down and writes
 * them as an RGB PNG. The image is encoded in memory before the file is opened, so a failed read
 * or encode leaves an existing file as it was. Failures store their reason, if the caller wants
 * one, and return false.
 */
#include "engine/gl/screenshot.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::gl {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Appends rather than assigns, so the PNG comes out whole however many pieces the encoder passes.
void AppendBytes(void* context, void* data, int size) {
    auto* png = static_cast<std::vector<unsigned char>*>(context);
    png->insert(png->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

}  // namespace

bool SaveScreenshot(const std::string& pngPath, std::string* error) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return Fail(error, "no window to take a screenshot of");
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) return Fail(error, "the window has no pixels to save");

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    // Packs rows without padding, as the buffer is sized. At GL's default alignment of 4, a
    // 541-pixel row of 1623 bytes would take 1624 and the read would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        return Fail(error, "cannot read the frame (OpenGL error " + std::to_string(e) + ")");

    // OpenGL's rows start at the bottom; images start at the top.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * rowBytes], &pixels[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);

    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, flipped.data(), static_cast<int>(rowBytes)))
        return Fail(error, "cannot encode the screenshot as PNG");
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so a late write failure still shows in the test below.
    if (out) out.close();
    if (!out) return Fail(error, "cannot write \"" + pngPath + "\": " + std::strerror(errno));
    return true;
}

}  // namespace engine::gl
