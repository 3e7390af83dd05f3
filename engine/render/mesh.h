#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices, with their local bounds.
//
// Triangles are wound clockwise seen from the side their normal faces (that is the front in our
// left-handed world): for a triangle (a, b, c), cross(b - a, c - a) points out of the front side.
// Built-in shapes are in mesh_shapes.h; a mesh built by code fills the arrays and calls SetData.

#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/math/bounds.h"

namespace engine {

class Mesh {
public:
    Mesh() : id_(NextId()) {}
    explicit Mesh(std::string name) : id_(NextId()), name_(std::move(name)) {}
    Mesh(const Mesh& other)
        : id_(NextId()), name_(other.name_), positions_(other.positions_), normals_(other.normals_), uvs_(other.uvs_),
          indices_(other.indices_), bounds_(other.bounds_) {}
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the geometry. Normals and uvs may be empty (normals are then computed, uvs are zero);
    // otherwise they have one entry per position. Indices out of range are dropped with their triangle.
    void SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                 std::vector<uint32_t> indices);
    // Smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    const Bounds& LocalBounds() const { return bounds_; }
    // Unique per mesh for the whole run; backends key their copies by it.
    uint64_t Id() const { return id_; }
    // Grows with every change of the geometry, so backends know to upload it again.
    uint32_t Version() const { return version_; }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    uint64_t id_;
    uint32_t version_ = 1;
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace engine
