#include "tests/play/scene_pixels.h"

#include <algorithm>
#include <array>

namespace play_tests {
namespace {

// Further than this from the background on any channel is something else; the gradient within a colour
// bin stays well inside it.
constexpr int Threshold = 28;
// The bounds leave out this share of those pixels on each side: stray chips and the smoothing of edges.
constexpr double Stray = 0.005;

int Bin(glm::ivec3 c) { return (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4); }

bool Skipped(const std::vector<PixelBox>& skip, glm::ivec2 p) {
    return std::any_of(skip.begin(), skip.end(), [&](const PixelBox& box) { return box.Contains(p); });
}

// The background of one row: a smooth curve across it per channel (a quadratic in x), fitted to the
// pixels of the row's most common colour first, then again to every pixel near the last fit.
class RowBackground {
public:
    RowBackground(const testing_support::PngImage& picture, int y, const PixelBox& band, const std::vector<PixelBox>& skip) {
        std::array<int, 4096> bins{};
        for (int x = band.min.x; x < band.max.x; ++x)
            if (!Skipped(skip, {x, y})) ++bins[static_cast<size_t>(Bin(picture.At(x, y)))];
        const int mode = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
        usable_ = bins[static_cast<size_t>(mode)] > 0;
        if (!usable_) return;
        centre_ = (band.min.x + band.max.x) / 2.0;
        scale_ = std::max(1.0, band.Width() / 2.0);
        Fit(picture, y, band, skip, [&](int x) { return Bin(picture.At(x, y)) == mode; });
        for (int pass = 0; pass < 2; ++pass) {
            const std::array<glm::dvec3, 3> last = coefficients_;
            Fit(picture, y, band, skip, [&](int x) { return Near(picture.At(x, y), x, last); });
        }
    }
    bool Usable() const { return usable_; }
    glm::dvec3 At(int x) const { return At(x, coefficients_); }
    bool Near(glm::ivec3 colour, int x) const { return Near(colour, x, coefficients_); }

private:
    glm::dvec3 At(int x, const std::array<glm::dvec3, 3>& c) const {
        const double u = (x - centre_) / scale_;
        return c[0] + c[1] * u + c[2] * u * u;
    }
    bool Near(glm::ivec3 colour, int x, const std::array<glm::dvec3, 3>& c) const {
        const glm::dvec3 d = glm::abs(glm::dvec3(colour) - At(x, c));
        return std::max({d.r, d.g, d.b}) <= Threshold;
    }
    // Least squares over the pixels chosen, by the normal equations; the last fit stays when they are too
    // few or lie too close together to say more than a flat colour.
    template <class Chosen>
    void Fit(const testing_support::PngImage& picture, int y, const PixelBox& band, const std::vector<PixelBox>& skip, Chosen chosen) {
        glm::dmat3 normal(0.0);
        std::array<glm::dvec3, 3> right{};
        int count = 0;
        for (int x = band.min.x; x < band.max.x; ++x) {
            if (Skipped(skip, {x, y}) || !chosen(x)) continue;
            const double u = (x - centre_) / scale_;
            const glm::dvec3 powers(1, u, u * u);
            normal += glm::outerProduct(powers, powers);
            const glm::dvec3 colour(picture.At(x, y));
            for (int k = 0; k < 3; ++k) right[static_cast<size_t>(k)] += powers[k] * colour;
            ++count;
        }
        if (count == 0) return;
        if (count < 12 || std::abs(glm::determinant(normal)) < 1e-6 * count * count * count) {
            coefficients_ = {right[0] / static_cast<double>(count), glm::dvec3(0), glm::dvec3(0)};
            return;
        }
        const glm::dmat3 inverse = glm::inverse(normal);
        for (int channel = 0; channel < 3; ++channel) {
            const glm::dvec3 b(right[0][channel], right[1][channel], right[2][channel]);
            const glm::dvec3 solved = inverse * b;
            for (int k = 0; k < 3; ++k) coefficients_[static_cast<size_t>(k)][channel] = solved[k];
        }
    }

    bool usable_ = false;
    double centre_ = 0, scale_ = 1;
    std::array<glm::dvec3, 3> coefficients_{};
};

// The first index and one past the last between which all but the stray share of `total` lie.
std::pair<int, int> Span(const std::vector<int>& counts, int total) {
    const double stray = Stray * total;
    int first = 0, last = static_cast<int>(counts.size());
    for (double seen = 0; first < last && seen + counts[static_cast<size_t>(first)] <= stray; ++first) seen += counts[static_cast<size_t>(first)];
    for (double seen = 0; last > first && seen + counts[static_cast<size_t>(last - 1)] <= stray; --last) seen += counts[static_cast<size_t>(last - 1)];
    return {first, last};
}

}  // namespace

Foreground FindForeground(const testing_support::PngImage& picture, PixelBox band, const std::vector<PixelBox>& skip) {
    Foreground found;
    band.min = glm::max(band.min, glm::ivec2(0));
    band.max = glm::min(band.max, glm::ivec2(picture.width, picture.height));
    std::vector<int> columns(static_cast<size_t>(std::max(band.Width(), 0)), 0);
    std::vector<int> rows(static_cast<size_t>(std::max(band.Height(), 0)), 0);
    glm::dvec3 backgroundSum(0);
    int backgroundRows = 0;
    for (int y = band.min.y; y < band.max.y; ++y) {
        const RowBackground background(picture, y, band, skip);
        if (!background.Usable()) continue;
        backgroundSum += background.At((band.min.x + band.max.x) / 2);
        ++backgroundRows;
        int& inRow = rows[static_cast<size_t>(y - band.min.y)];
        for (int x = band.min.x; x < band.max.x; ++x) {
            if (Skipped(skip, {x, y})) continue;
            ++found.area;
            if (background.Near(picture.At(x, y), x)) continue;
            ++found.pixels;
            ++inRow;
            ++columns[static_cast<size_t>(x - band.min.x)];
        }
    }
    if (found.pixels > 0) {
        const auto [left, right] = Span(columns, found.pixels);
        const auto [top, bottom] = Span(rows, found.pixels);
        found.bounds = {{band.min.x + left, band.min.y + top}, {band.min.x + right, band.min.y + bottom}};
    }
    if (backgroundRows) found.background = glm::vec3(backgroundSum / static_cast<double>(backgroundRows));
    return found;
}

}  // namespace play_tests
