#include "ui/animator/cut_masks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/ui/textures.h"

namespace Default {
namespace {

// Signed distances (negative inside) in coordinates -1 … 1, y up.
float CircleDistance(glm::vec2 p) { return glm::length(p) - 0.9f; }

float StarDistance(glm::vec2 p) {
    // Five points: the radius swings between an inner and an outer one with the angle.
    const float angle = std::atan2(p.x, p.y);
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    const float t = std::fabs(std::remainder(angle, sector)) / (sector / 2);  // 0 at a point, 1 between
    const float radius = 0.92f + (0.42f - 0.92f) * t;
    return (glm::length(p) - radius) * 0.7f;
}

float HeartDistance(glm::vec2 p) {
    // Two circles over a turned square.
    p.y += 0.15f;
    const float left = glm::length(p - glm::vec2(-0.36f, 0.3f)) - 0.42f;
    const float right = glm::length(p - glm::vec2(0.36f, 0.3f)) - 0.42f;
    const glm::vec2 q{(p.x + p.y) * 0.70710678f, (p.y - p.x) * 0.70710678f};
    const glm::vec2 d = glm::abs(q - glm::vec2(-0.04f, 0.04f)) - glm::vec2(0.5f);
    const float box = glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
    return std::min({left, right, box});
}

engine::ui::TextureId Paint(const std::function<float(glm::vec2)>& distance) {
    const int n = CutMasks::size;
    std::vector<uint8_t> pixels(static_cast<size_t>(n) * n * 4, 255);
    const float pixel = 2.0f / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rows top to bottom.
            const glm::vec2 p{(x + 0.5f) * pixel - 1, 1 - (y + 0.5f) * pixel};
            const float coverage = std::clamp(0.5f - distance(p) / (pixel * 1.5f), 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(coverage * 255 + 0.5f);
        }
    return engine::ui::Textures::Create({n, n}, 4, std::move(pixels));
}

}  // namespace

const std::vector<engine::ui::TextureId>& CutMasks::All() {
    // Textures live as long as the process: painted once.
    static const std::vector<engine::ui::TextureId> masks{Paint(CircleDistance), Paint(StarDistance), Paint(HeartDistance)};
    return masks;
}

}  // namespace Default
