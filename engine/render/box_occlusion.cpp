#include "engine/render/box_occlusion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/bounds.h"

namespace engine {
namespace {

// How far beyond a face the probes look, and how far toward its corners, in the box's own units: beyond
// the seams between neighbours (and a little jitter), within the faces of even small neighbours.
constexpr float probeDepth = 0.1f;
constexpr float probeSpread = 0.4f;
// Seams between neighbours up to this wide (in the box's units) do not count as openings: what shows
// through a hairline is the box itself.
constexpr float seamWidth = 0.1f;
// A point this close outside a box still counts as inside it (rounding, boxes that just touch).
constexpr float insideSlack = 1e-4f;
// The grid of the search never gets more cells than this many per box.
constexpr size_t cellsPerBox = 8;

bool Inside(const glm::mat4& toLocal, const glm::vec3& world) {
    const glm::vec3 p = glm::vec3(toLocal * glm::vec4(world, 1.0f));
    return std::abs(p.x) <= 0.5f + insideSlack && std::abs(p.y) <= 0.5f + insideSlack && std::abs(p.z) <= 0.5f + insideSlack;
}

}  // namespace

BoxOcclusion::BoxId BoxOcclusion::Add(uint32_t group, const glm::mat4& box) {
    boxes_.push_back({glm::inverse(box), group, 0, 0, 0, false, false});
    matrices_.push_back(box);
    if (groupVersions_.size() <= group) groupVersions_.resize(group + 1, 0);
    built_ = false;
    return static_cast<BoxId>(boxes_.size() - 1);
}

std::vector<BoxOcclusion::BoxId> BoxOcclusion::FindCoverers(BoxId id, const std::vector<std::vector<BoxId>>& cells,
                                                             const glm::vec3& origin, float cellSize, const glm::ivec3& dims,
                                                             bool& coverable) const {
    std::vector<BoxId> coverers;
    const glm::mat4& m = matrices_[id];
    const glm::vec2 spread[5] = {{0, 0}, {-probeSpread, -probeSpread}, {probeSpread, -probeSpread}, {-probeSpread, probeSpread},
                                 {probeSpread, probeSpread}};
    const glm::vec2 nudges[5] = {{0, 0}, {-seamWidth, 0}, {seamWidth, 0}, {0, -seamWidth}, {0, seamWidth}};
    coverable = true;
    for (int axis = 0; axis < 3 && coverable; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            for (const glm::vec2& s : spread) {
                glm::vec3 local(0.0f);
                local[axis] = side * (0.5f + probeDepth);
                local[(axis + 1) % 3] = s.x;
                local[(axis + 2) % 3] = s.y;
                BoxId found = id;
                // A probe that falls into a seam between two neighbours tries a little to each side.
                for (const glm::vec2& nudge : nudges) {
                    glm::vec3 at = local;
                    at[(axis + 1) % 3] += nudge.x;
                    at[(axis + 2) % 3] += nudge.y;
                    const glm::vec3 world = glm::vec3(m * glm::vec4(at, 1.0f));
                    const glm::ivec3 cell = glm::ivec3(glm::floor((world - origin) / cellSize));
                    if (!glm::all(glm::greaterThanEqual(cell, glm::ivec3(0))) || !glm::all(glm::lessThan(cell, dims))) continue;
                    for (BoxId other : cells[static_cast<size_t>((cell.z * dims.y + cell.y) * dims.x + cell.x)])
                        if (other != id && Inside(boxes_[other].toLocal, world)) {
                            found = other;
                            break;
                        }
                    if (found != id) break;
                }
                if (found == id) {  // open air beyond this face: the box shows
                    coverable = false;
                    return {};
                }
                if (std::find(coverers.begin(), coverers.end(), found) == coverers.end()) coverers.push_back(found);
            }
        }
    return coverers;
}

void BoxOcclusion::Build() {
    covered_.clear();
    hidden_ = 0;
    if (boxes_.empty()) {
        built_ = true;
        return;
    }
    // A grid of cells about as large as a typical box, each listing the boxes that reach into it.
    std::vector<Bounds> aabbs;
    aabbs.reserve(boxes_.size());
    std::vector<float> sizes;
    sizes.reserve(boxes_.size());
    Bounds all = Bounds(glm::vec3(0), glm::vec3(1)).Transformed(matrices_[0]);
    for (const glm::mat4& m : matrices_) {
        aabbs.push_back(Bounds(glm::vec3(0), glm::vec3(1)).Transformed(m));
        all.Encapsulate(aabbs.back());
        const glm::vec3 size = aabbs.back().Size();
        sizes.push_back(std::max({size.x, size.y, size.z}));
    }
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    float cellSize = std::max(sizes[sizes.size() / 2], 1e-4f);
    const glm::vec3 origin = all.Min() - glm::vec3(cellSize);
    const glm::vec3 span = all.Size() + glm::vec3(2 * cellSize);
    glm::ivec3 dims;
    for (;;) {
        dims = glm::max(glm::ivec3(glm::ceil(span / cellSize)), glm::ivec3(1));
        const double count = static_cast<double>(dims.x) * dims.y * dims.z;
        if (count <= static_cast<double>(boxes_.size() * cellsPerBox + 64)) break;
        cellSize *= 1.5f;
    }
    std::vector<std::vector<BoxId>> cells(static_cast<size_t>(dims.x) * static_cast<size_t>(dims.y) * static_cast<size_t>(dims.z));
    for (BoxId id = 0; id < boxes_.size(); ++id) {
        const glm::ivec3 lo = glm::clamp(glm::ivec3(glm::floor((aabbs[id].Min() - origin) / cellSize)), glm::ivec3(0), dims - 1);
        const glm::ivec3 hi = glm::clamp(glm::ivec3(glm::floor((aabbs[id].Max() - origin) / cellSize)), glm::ivec3(0), dims - 1);
        for (int z = lo.z; z <= hi.z; ++z)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int x = lo.x; x <= hi.x; ++x) cells[static_cast<size_t>((z * dims.y + y) * dims.x + x)].push_back(id);
    }

    // Who covers whom, then turned around: a box that starts or stops occluding tells the boxes it covers.
    std::vector<std::vector<BoxId>> coverersOf(boxes_.size());
    std::vector<uint32_t> coveringCount(boxes_.size(), 0);
    for (BoxId id = 0; id < boxes_.size(); ++id) {
        bool coverable = false;
        coverersOf[id] = FindCoverers(id, cells, origin, cellSize, dims, coverable);
        boxes_[id].coverable = coverable;
        boxes_[id].uncovered = 0;
        for (BoxId c : coverersOf[id]) ++coveringCount[c];
    }
    uint32_t next = 0;
    for (BoxId id = 0; id < boxes_.size(); ++id) {
        boxes_[id].firstCovered = next;
        boxes_[id].coveredCount = 0;
        next += coveringCount[id];
    }
    covered_.resize(next);
    for (BoxId id = 0; id < boxes_.size(); ++id)
        for (BoxId c : coverersOf[id]) {
            Box& coverer = boxes_[c];
            covered_[coverer.firstCovered + coverer.coveredCount++] = id;
        }
    // Every box starts without its coverers occluding; those already occluding count now.
    for (BoxId id = 0; id < boxes_.size(); ++id) boxes_[id].uncovered = static_cast<uint16_t>(coverersOf[id].size());
    built_ = true;
    for (BoxId id = 0; id < boxes_.size(); ++id)
        if (boxes_[id].occluding)
            for (uint32_t k = 0; k < boxes_[id].coveredCount; ++k) ChangeUncovered(covered_[boxes_[id].firstCovered + k], -1);
    matrices_.clear();
    matrices_.shrink_to_fit();
}

void BoxOcclusion::ChangeUncovered(BoxId id, int delta) {
    Box& box = boxes_[id];
    const bool was = IsHidden(id);
    box.uncovered = static_cast<uint16_t>(box.uncovered + delta);
    const bool now = IsHidden(id);
    if (was == now) return;
    hidden_ = now ? hidden_ + 1 : hidden_ - 1;
    ++groupVersions_[box.group];
}

void BoxOcclusion::SetOccluding(BoxId id, bool occluding) {
    Box& box = boxes_[id];
    if (box.occluding == occluding) return;
    box.occluding = occluding;
    if (!built_) return;
    for (uint32_t k = 0; k < box.coveredCount; ++k) ChangeUncovered(covered_[box.firstCovered + k], occluding ? -1 : 1);
}

void BoxOcclusion::SetOccluding(BoxId first, uint32_t count, bool occluding) {
    for (uint32_t i = 0; i < count && first + i < boxes_.size(); ++i) SetOccluding(first + i, occluding);
}

}  // namespace engine
