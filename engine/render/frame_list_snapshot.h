#pragma once
// What a drawn frame list showed, kept so that a backend can tell whether the next frame would look the
// same and show its last picture again instead of drawing it. Two frames look the same when their
// passes (cameras, matrices, clears, environment, light), batches (mesh and its geometry version,
// material, property block, instances) and instance data are equal and no material value, texture or
// shader changed in between (MaterialChangeCount). Keeping reuses the memory of the last keep, so
// steady frames allocate nothing.

#include <cstdint>
#include <vector>

#include "engine/render/frame_list.h"

namespace engine {

class FrameListSnapshot {
public:
    void Keep(const FrameList& list);
    bool Matches(const FrameList& list) const;
    // Forget what was kept: the next Matches is false (the picture it describes is gone).
    void Invalidate() { valid_ = false; }
    bool IsValid() const { return valid_; }

private:
    struct Batch {
        uint64_t meshId, materialId;
        uint32_t meshVersion;
        bool flatShaded;
        const MaterialPropertyBlock* block;
        uint32_t firstInstance, instanceCount;
        bool operator==(const Batch&) const = default;
    };
    static Batch Describe(const DrawBatch& batch);
    static bool SamePass(const CameraPass& a, const CameraPass& b);

    std::vector<CameraPass> passes_;
    std::vector<Batch> batches_;
    std::vector<InstanceData> instances_;
    glm::ivec2 screenSize_{0, 0};
    uint64_t materialChanges_ = 0;
    bool valid_ = false;
};

}  // namespace engine
