#pragma once
// What a renderer hands its draws to while the frame list is built (see Renderer::Collect). Calls
// never allocate once the frame's high-water mark is reached.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/frame_list.h"

namespace engine {

class FrameListBuilder {
public:
    // One instance of `mesh` with `material`. A null material or mesh draws nothing.
    void Add(const Mesh* mesh, const Material* material, const MaterialPropertyBlock* block, const glm::mat4& model);
    // Many instances at once: each model is multiplied by `parent` and each colour by the material's
    // (or the block's) "_Color". They join the batch of their mesh and material like single adds do.
    void AddInstances(const Mesh* mesh, const Material* material, const MaterialPropertyBlock* block,
                      const glm::mat4& parent, std::span<const InstanceData> instances);

    // Where the current camera looks from, for sorting.
    glm::vec3 CameraPosition() const { return cameraPosition_; }
    glm::vec3 CameraForward() const { return cameraForward_; }

private:
    friend class RenderWorld;
    struct Item {
        uint64_t meshId, materialId;
        const Mesh* mesh;
        const Material* material;
        const MaterialPropertyBlock* block;  // only when it holds more than a colour
        float depth;
        uint32_t firstStaged, count;       // in staged_, for single adds
        const InstanceData* source;        // for AddInstances: the caller's instances, carried over when
        uint32_t transform;                // the list is emitted, with transforms_[transform]
        uint32_t order;                    // of collection, to keep ties in order
    };
    struct Transform {
        glm::mat4 parent;
        glm::vec4 tint;
    };
    // Appends the item's instances, in world space, to `out`.
    void Emit(const Item& item, std::vector<InstanceData>& out) const;
    void Begin(const glm::vec3& position, const glm::vec3& forward);
    float Depth(const glm::vec3& worldPoint) const { return glm::dot(worldPoint - cameraPosition_, cameraForward_); }
    Item& NewItem(const Mesh* mesh, const Material* material, const MaterialPropertyBlock* block, float depth);

    glm::vec3 cameraPosition_{0}, cameraForward_{0, 0, 1};
    std::vector<InstanceData> staged_;
    // Depths and draw order of the instances of one large opaque item, while it is emitted.
    mutable std::vector<std::pair<float, uint32_t>> order_;
    std::vector<Transform> transforms_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
};

}  // namespace engine
