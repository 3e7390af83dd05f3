/*
 * Turns a world map file into the texture worn by the globe. FindPicture chooses a path, Load
 * decodes that file with stb_image, and FromPixels shrinks, recolours and flips the raw RGB bytes.
 * Textures made from files stay in a map inside Load, so callers with the same path share one
 * object. A failed read yields PlainGlobe instead.
 */
#include "content/earth/earth_picture.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "content/earth/earth_palette.h"
#include "engine/log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace content::earth {
namespace {

// Without mipmaps a picture much finer than the screen glitters as the globe turns: halve it (each
// texel the mean of four) while it stays at least this wide.
constexpr int targetWidth = 1024;

std::shared_ptr<engine::Texture> FromPixels(const unsigned char* rgb, int width, int height) {
    // A 2048 by 1024 map gets factor 2 and becomes 1024 by 512; one 1500 wide keeps factor 1,
    // since half would be 750. Where the factor does not divide a side evenly, the leftover
    // columns or rows at its end are not read.
    int factor = 1;
    while (width / (factor * 2) >= targetWidth && height / (factor * 2) >= 2) factor *= 2;
    const int w = width / factor, h = height / factor;
    std::vector<glm::u8vec4> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec3 sum(0.0f);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const unsigned char* p = rgb + (static_cast<size_t>(y * factor + dy) * static_cast<size_t>(width) +
                                                    static_cast<size_t>(x * factor + dx)) * 3;
                    sum += glm::vec3(p[0], p[1], p[2]);
                }
            // Dividing by 255 times the number of samples gives the 0..1 mean that StylisePixel
            // works on.
            const glm::vec3 styled = StylisePixel(sum / (255.0f * static_cast<float>(factor * factor)));
            // The file's top row is the north; textures start at the bottom row.
            pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                glm::u8vec4(glm::round(glm::clamp(styled, 0.0f, 1.0f) * 255.0f), 255);
        }
    }
    auto texture = std::make_shared<engine::Texture>(w, h);
    texture->SetPixels(std::move(pixels));
    texture->repeat = true;  // the seam at the date line samples across
    return texture;
}

}  // namespace

std::string EarthPicture::FindPicture() {
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; the function then falls through to
    // defaultPath.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Relative to the program's folder, as it is installed.
        const std::filesystem::path shipped =
            (program.parent_path() / LANDMARKS_SHIPPED_EARTH_PICTURE).lexically_normal();
        if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
    }
    return defaultPath;
}

std::shared_ptr<engine::Texture> EarthPicture::Load(const std::string& path, bool* fromFile) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> loaded;
    // Set before the lookup: the map holds only pictures read from files, so a hit is rightly
    // reported as true.
    if (fromFile) *fromFile = true;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever channels the file has, matching the three-byte step in
    // FromPixels.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!rgb || width < 2 || height < 2) {
        engine::Log::Warning("Earth: cannot read the world map " + path + " (" +
                             (rgb ? "too small" : stbi_failure_reason()) + "); the plain globe is shown");
        if (rgb) stbi_image_free(rgb);
        if (fromFile) *fromFile = false;
        // The failure is not stored, so the next call with this path tries the file again.
        return PlainGlobe();
    }
    auto texture = FromPixels(rgb, width, height);
    stbi_image_free(rgb);
    loaded[path] = texture;
    return texture;
}

std::shared_ptr<engine::Texture> EarthPicture::PlainGlobe() {
    constexpr int w = 64, h = 32;
    std::vector<glm::u8vec4> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        // Latitude at the middle of the row: row 3 lies at -70.3 and is ice, row 4 at -64.7 and is
        // sea, so each cap is four rows deep.
        const float latitude = -90.0f + 180.0f * (static_cast<float>(y) + 0.5f) / h;
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = std::abs(latitude) > plainIceLatitude ? plainIce : plainSea;
    }
    auto texture = std::make_shared<engine::Texture>(w, h);
    texture->SetPixels(std::move(pixels));
    texture->linearFilter = false;  // two clean colours, no blend at the edge of the ice
    return texture;
}

}  // namespace content::earth
