#pragma once
// A saved picture read back for checking pixels: RGB, rows from the top.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace testing_support {

struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Empty (width 0) when the file cannot be read.
    static PngImage Load(const std::string& path);
    // Black outside the picture, so a probe just off an edge fails its check instead of reading past it.
    glm::ivec3 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

}  // namespace testing_support
