#include "tests/play/scene_pixels.h"

#include <algorithm>
#include <array>

namespace play_tests {
namespace {

// Further than this from the background on any channel is something else; the gradient within a colour
// bin stays well inside it.
constexpr int Threshold = 28;
// A row or column with fewer such pixels is noise (an edge's smoothing, a stray chip).
constexpr int FewPixels = 3;

int Bin(glm::ivec3 c) { return (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4); }

bool Skipped(const std::vector<PixelBox>& skip, glm::ivec2 p) {
    return std::any_of(skip.begin(), skip.end(), [&](const PixelBox& box) { return box.Contains(p); });
}

}  // namespace

Foreground FindForeground(const testing_support::PngImage& picture, PixelBox band, const std::vector<PixelBox>& skip) {
    Foreground found;
    band.min = glm::max(band.min, glm::ivec2(0));
    band.max = glm::min(band.max, glm::ivec2(picture.width, picture.height));
    std::vector<int> columns(static_cast<size_t>(std::max(band.Width(), 0)), 0);
    glm::ivec2 lo(picture.width, picture.height), hi(-1);
    glm::dvec3 backgroundSum(0);
    int backgroundRows = 0;
    std::array<int, 4096> bins{};
    for (int y = band.min.y; y < band.max.y; ++y) {
        bins.fill(0);
        for (int x = band.min.x; x < band.max.x; ++x)
            if (!Skipped(skip, {x, y})) ++bins[static_cast<size_t>(Bin(picture.At(x, y)))];
        const int mode = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
        if (bins[static_cast<size_t>(mode)] == 0) continue;
        glm::dvec3 sum(0);
        for (int x = band.min.x; x < band.max.x; ++x)
            if (!Skipped(skip, {x, y}) && Bin(picture.At(x, y)) == mode) sum += glm::dvec3(picture.At(x, y));
        const glm::dvec3 background = sum / static_cast<double>(bins[static_cast<size_t>(mode)]);
        backgroundSum += background;
        ++backgroundRows;
        int inRow = 0;
        for (int x = band.min.x; x < band.max.x; ++x) {
            if (Skipped(skip, {x, y})) continue;
            ++found.area;
            const glm::dvec3 d = glm::abs(glm::dvec3(picture.At(x, y)) - background);
            if (std::max({d.r, d.g, d.b}) <= Threshold) continue;
            ++found.pixels;
            ++inRow;
            ++columns[static_cast<size_t>(x - band.min.x)];
        }
        if (inRow >= FewPixels) {
            lo.y = std::min(lo.y, y);
            hi.y = std::max(hi.y, y);
        }
    }
    for (int x = band.min.x; x < band.max.x; ++x)
        if (columns[static_cast<size_t>(x - band.min.x)] >= FewPixels) {
            lo.x = std::min(lo.x, x);
            hi.x = std::max(hi.x, x);
        }
    if (hi.x >= lo.x && hi.y >= lo.y) found.bounds = {lo, hi + 1};
    if (backgroundRows) found.background = glm::vec3(backgroundSum / static_cast<double>(backgroundRows));
    return found;
}

}  // namespace play_tests
