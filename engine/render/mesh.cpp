/*
 * Stores triangle geometry, filters out triangles that point past the positions, and derives what
 * the caller left out. SetData fills the position and index members first because the normal and
 * bounds passes read them from there.
 */
#include "engine/render/mesh.h"

#include "engine/log.h"

namespace engine {

void Mesh::SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                   std::vector<uint32_t> indices) {
    const size_t n = positions.size();
    if (indices.size() % 3 != 0) {
        Log::Warning("Mesh '" + name_ + "': index count is not a multiple of 3; the last triangle is dropped");
        indices.resize(indices.size() / 3 * 3);
    }
    size_t out = 0;
    // Compacts in place: out never passes i, so a triangle is read before its slot is overwritten.
    // With n = 4, indices 0 1 2, 0 2 9, 1 2 3 become 0 1 2, 1 2 3 and out ends at 6.
    for (size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        for (int k = 0; k < 3; ++k) indices[out + k] = indices[i + k];
        out += 3;
    }
    if (out != indices.size()) Log::Warning("Mesh '" + name_ + "': triangles with indices out of range were dropped");
    indices.resize(out);
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    uvs_ = uvs.size() == n ? std::move(uvs) : std::vector<glm::vec2>(n, glm::vec2(0));
    if (normals.size() == n) normals_ = std::move(normals);
    else RecalculateNormals();
    RecalculateBounds();
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(positions_.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3& a = positions_[indices_[i]];
        const glm::vec3 face = glm::cross(positions_[indices_[i + 1]] - a, positions_[indices_[i + 2]] - a);
        for (int k = 0; k < 3; ++k) normals_[indices_[i + k]] += face;  // weighted by area
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum that normalize
    // would turn into NaN, so it points up instead.
    for (glm::vec3& nrm : normals_) nrm = glm::dot(nrm, nrm) > 0 ? glm::normalize(nrm) : glm::vec3(0, 1, 0);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds();
        return;
    }
    glm::vec3 lo = positions_[0], hi = positions_[0];
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
