#include "gameplay/camera_framing.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::CameraFraming {
namespace {

constexpr float pi = 3.1415927f;
constexpr int bands = Profile::maxRings - 2;  // one ring is left for the room above the built part
constexpr int searchSteps = 28;

// Half the view's width and height at distance 1.
glm::vec2 HalfExtents(float size, float distance, float aspect) {
    const float t = std::tan(glm::radians(FieldOfView(size, distance, aspect)) * 0.5f);
    return {t * aspect, t};
}

// How many times the cover is larger than the rectangle, measured from the rectangle's centre outward.
float Overfill(const glm::vec4& cover, const glm::vec4& rect) {
    const glm::vec2 centre = glm::vec2(rect.x, rect.y) + glm::vec2(rect.z, rect.w) * 0.5f;
    const glm::vec2 half = glm::max(glm::vec2(rect.z, rect.w) * 0.5f, glm::vec2(1e-6f));
    const float x = std::max(centre.x - cover.x, cover.z - centre.x) / half.x;
    const float y = std::max(centre.y - cover.y, cover.w - centre.y) / half.y;
    return std::max(x, y);
}

}  // namespace

float FieldOfView(float size, float distance, float aspect) {
    const float degrees = std::atan(size / std::max(distance, 1e-3f)) * 114.59156f / std::max(aspect, 1e-3f);
    return std::clamp(degrees, 0.01f, 179.0f);  // what the engine camera keeps
}

float Profile::Radius() const {
    float radius = 0;
    for (const Ring& ring : Rings()) radius = std::max(radius, ring.radius);
    return radius;
}

void Profile::Add(float height, float radius) {
    if (count < maxRings) rings[static_cast<size_t>(count++)] = {height, radius};
}

Profile Profile::Cylinder(float bottom, float top, float radius) {
    Profile profile;
    profile.Add(bottom, radius);
    profile.Add(top, radius);
    return profile;
}

float RingWidening() { return 1.0f / std::cos(pi / ringPoints); }

Profile Around(const glm::vec3& axis, std::span<const Box> boxes) {
    Profile profile;
    if (boxes.empty()) return profile;
    float bottom = boxes.front().Min().y, top = boxes.front().Max().y;
    for (const Box& box : boxes) bottom = std::min(bottom, box.Min().y), top = std::max(top, box.Max().y);
    const int count = top - bottom > 1e-4f ? bands : 1;
    const float step = (top - bottom) / static_cast<float>(count);
    std::array<float, bands> widest{};
    for (const Box& box : boxes) {
        const glm::vec3 lo = box.Min(), hi = box.Max();
        // The corner farthest from the axis, on each horizontal axis on its own.
        const float dx = std::max(std::abs(lo.x - axis.x), std::abs(hi.x - axis.x));
        const float dz = std::max(std::abs(lo.z - axis.z), std::abs(hi.z - axis.z));
        const float radius = std::sqrt(dx * dx + dz * dz);
        for (int band = 0; band < count; ++band) {
            const float from = bottom + step * static_cast<float>(band), to = from + step;
            if (lo.y <= to && hi.y >= from) widest[static_cast<size_t>(band)] = std::max(widest[static_cast<size_t>(band)], radius);
        }
    }
    // Each ring is as wide as the bands on either side of it, so a pair of rings holds its band.
    for (int ring = 0; ring <= count; ++ring) {
        const float below = ring > 0 ? widest[static_cast<size_t>(ring - 1)] : 0.0f;
        const float above = ring < count ? widest[static_cast<size_t>(ring)] : 0.0f;
        profile.Add(count == 1 && ring == 1 ? top : bottom + step * static_cast<float>(ring), std::max(below, above));
    }
    return profile;
}

// The unit circle at the ring points, widened.
const std::array<glm::vec2, ringPoints>& RingCircle() {
    static const std::array<glm::vec2, ringPoints> circle = [] {
        std::array<glm::vec2, ringPoints> points{};
        for (int i = 0; i < ringPoints; ++i) {
            const float angle = 2 * pi * static_cast<float>(i) / ringPoints;
            points[static_cast<size_t>(i)] = glm::vec2(std::cos(angle), std::sin(angle)) * RingWidening();
        }
        return points;
    }();
    return circle;
}

glm::vec4 Cover(const Profile& profile, const Lens& lens, float height, float size) {
    const glm::vec2 half = HalfExtents(size, lens.distance, lens.aspect);
    const float d = lens.distance;
    const float sinP = std::sin(lens.pitch), cosP = std::cos(lens.pitch);
    // The camera is shifted sideways on the rig so that the rig origin shows at viewportCenter.
    const glm::vec2 shift = (lens.viewportCenter * 2.0f - 1.0f) * d * half;
    const std::array<glm::vec2, ringPoints>& circle = RingCircle();
    glm::vec4 cover(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Ring& ring : profile.Rings()) {
        const float up = ring.height - height;
        const float radius = std::max(ring.radius, 0.0f);
        for (const glm::vec2& unit : circle) {
            const float x = radius * unit.x, z = radius * unit.y;
            // The point in the camera's axes: right, up, forward (the camera looks down by the pitch).
            const float depth = -up * sinP + z * cosP + d;
            if (depth <= 1e-4f) return {-1e9f, -1e9f, 1e9f, 1e9f};
            const glm::vec2 onScreen = glm::vec2(0.5f) + glm::vec2(x + shift.x, up * cosP + z * sinP + shift.y) / (half * depth) * 0.5f;
            cover = glm::vec4(glm::min(glm::vec2(cover), onScreen), glm::max(glm::vec2(cover.z, cover.w), onScreen));
        }
    }
    return cover;
}

float WidestSize(float distance, float aspect) {
    // Neither way wider than 120 degrees: beyond that the picture is all edge.
    const float half = std::atan(std::tan(glm::radians(60.0f)) / std::max(aspect, 1.0f));
    return std::max(distance, 1e-3f) * std::tan(std::min(half * std::max(aspect, 1e-3f), glm::radians(89.0f)));
}

namespace {

// Where a falling f crosses zero between lo and hi (f(lo) = fLo > 0 > fHi = f(hi)): false position with
// the Illinois step, a handful of evaluations where halving would take dozens.
template <class F>
float FallingRoot(F&& f, float lo, float hi, float fLo, float fHi, float tolerance) {
    int kept = 0;  // which end stayed last time: +1 low, -1 high
    float x = lo;
    for (int i = 0; i < searchSteps; ++i) {
        x = fLo - fHi > 0 ? lo + (hi - lo) * fLo / (fLo - fHi) : (lo + hi) * 0.5f;
        const float fx = f(x);
        if (std::abs(fx) <= tolerance) return x;
        if (fx > 0) {
            lo = x, fLo = fx;
            if (kept == -1) fHi *= 0.5f;
            kept = -1;
        } else {
            hi = x, fHi = fx;
            if (kept == 1) fLo *= 0.5f;
            kept = 1;
        }
    }
    return x;
}

}  // namespace

Fit Solve(const Profile& profile, const Lens& lens, const glm::vec4& rect, const glm::vec2& sizeLimits) {
    const float minSize = std::max(sizeLimits.x, 1e-4f);
    const float maxSize = std::max(std::min(sizeLimits.y, WidestSize(lens.distance, lens.aspect)), minSize);
    if (profile.IsEmpty() || rect.z <= 0 || rect.w <= 0) return {(profile.Bottom() + profile.Top()) * 0.5f, maxSize};
    const float middle = rect.y + rect.w * 0.5f;
    const float reach = (profile.Top() - profile.Bottom()) + 2 * profile.Radius() + lens.distance;
    // The height at which the cover sits centred: a higher rig shows the building lower.
    auto centred = [&](float size) {
        auto off = [&](float height) {
            const glm::vec4 cover = Cover(profile, lens, height, size);
            return (cover.y + cover.w) * 0.5f - middle;
        };
        const float lo = profile.Bottom() - reach, hi = profile.Top() + reach;
        const float offLo = off(lo), offHi = off(hi);
        if (offLo <= 0) return lo;
        if (offHi >= 0) return hi;
        return FallingRoot(off, lo, hi, offLo, offHi, 1e-5f);
    };
    auto overfill = [&](float size, float& height) {
        height = centred(size);
        return Overfill(Cover(profile, lens, height, size), rect);
    };
    Fit fit;
    const float fillMin = overfill(minSize, fit.height);
    if (fillMin <= 1) return {fit.height, minSize};
    const float fillMax = overfill(maxSize, fit.height);
    if (fillMax > 1) return {fit.height, maxSize};
    // A wider zoom shows the rings smaller; look for the zoom at which they just fit, on a log scale.
    float height = 0;
    const float logSize = FallingRoot([&](float l) { return overfill(std::exp(l), height) - 1; }, std::log(minSize), std::log(maxSize),
                                      fillMin - 1, fillMax - 1, 1e-4f);
    fit.size = std::exp(logSize);
    fit.height = centred(fit.size);
    return fit;
}

}  // namespace Gameplay::CameraFraming
