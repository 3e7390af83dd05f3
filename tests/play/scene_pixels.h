#pragma once
// What stands in front of the scene's background in a screenshot: the sky's gradient, the fog and the
// ground run across the screen row by row, so in each row the colour most of the row shows is the
// background, and a pixel far from it belongs to something standing in front (the building, its
// chips, its shadow). UI over the view is left out by rectangles.

#include <vector>

#include <glm/glm.hpp>

#include "tests/common/png_image.h"

namespace play_tests {

// A rectangle of a picture's pixels, rows from the top: [min, max).
struct PixelBox {
    glm::ivec2 min{0}, max{0};
    bool Contains(glm::ivec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    int Width() const { return max.x - min.x; }
    int Height() const { return max.y - min.y; }
};

struct Foreground {
    int pixels = 0;     // pixels far from their row's background
    int area = 0;       // pixels looked at
    PixelBox bounds;    // of the rows and columns with a few such pixels; empty when there are none
    glm::vec3 background{0};  // the background's mean colour over the band
    double Share() const { return area ? static_cast<double>(pixels) / area : 0.0; }
};

Foreground FindForeground(const testing_support::PngImage& picture, PixelBox band, const std::vector<PixelBox>& skip);

}  // namespace play_tests
