/*
 * Creates textures and replaces their pixels; each accepted write raises the version and counts as
 * a material change, while a rejected one does neither.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/material_properties.h"

namespace engine {

// The pixel count uses the clamped sizes, which are ready because width_ and height_ are declared
// before pixels_.
Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Texture Texture::RenderTarget(int width, int height) {
    Texture t;
    t.width_ = std::clamp(width, 1, 8192);
    t.height_ = std::clamp(height, 1, 8192);
    t.renderTarget_ = true;
    return t;
}

void Texture::SetPixel(int x, int y, glm::u8vec4 color) {
    if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
    ++version_;
    CountMaterialChange();
}

void Texture::SetPixels(std::vector<glm::u8vec4> pixels) {
    if (renderTarget_ || pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
    ++version_;
    CountMaterialChange();
}

}  // namespace engine
