/*
 * Records what a frame list draws and tells whether a later list is equal to it. Keep copies
 * passes and instances and reduces each batch through Describe to ids, a version and a range;
 * Matches reduces the new batches the same way and runs the cheap checks first. One global change
 * count stands for material values, so a change to any material fails the match.
 */
#include "engine/render/frame_list_snapshot.h"

#include <algorithm>
#include <cstring>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

bool SameEnvironment(const RenderEnvironment& a, const RenderEnvironment& b) {
    // The sky material's colours are in the pass already; its identity does not change the picture.
    return a.fog == b.fog && a.fogColor == b.fogColor && a.fogStart == b.fogStart && a.fogEnd == b.fogEnd &&
           a.ambientLight == b.ambientLight;
}

}  // namespace

FrameListSnapshot::Batch FrameListSnapshot::Describe(const DrawBatch& b) {
    // The version is recorded because a mesh edited in place keeps its id. Ids also spare Matches
    // from following mesh pointers kept from an earlier frame.
    return {b.mesh->Id(), b.material->Id(), b.mesh->Version(), b.mesh->FlatShaded(), b.block, b.firstInstance, b.instanceCount};
}

// Floats are compared exactly, so the slightest camera movement counts as a change. A NaN equals
// nothing, which also leads to a fresh draw.
bool FrameListSnapshot::SamePass(const CameraPass& a, const CameraPass& b) {
    return a.camera == b.camera && a.view == b.view && a.projection == b.projection && a.position == b.position &&
           a.pixelRect == b.pixelRect && a.clear == b.clear && a.clearColor == b.clearColor && a.skyBottom == b.skyBottom &&
           a.skyTop == b.skyTop && SameEnvironment(a.environment, b.environment) && a.lightDirection == b.lightDirection &&
           a.lightColor == b.lightColor && a.opaqueBegin == b.opaqueBegin && a.opaqueEnd == b.opaqueEnd &&
           a.transparentBegin == b.transparentBegin && a.transparentEnd == b.transparentEnd && a.screenCopy == b.screenCopy;
}

namespace {

// Room for n, growing by doubling: a list that grows by one item a frame allocates now and then, not
// every frame (assign alone would give it exactly n).
template <class T>
void Room(std::vector<T>& v, size_t n) {
    // With capacity 100, a need for 101 reserves 200.
    if (v.capacity() < n) v.reserve(std::max(n, v.capacity() * 2));
}

}  // namespace

void FrameListSnapshot::Keep(const FrameList& list) {
    Room(passes_, list.passes.size());
    Room(batches_, list.batches.size());
    Room(instances_, list.instances.size());
    passes_.assign(list.passes.begin(), list.passes.end());
    batches_.resize(list.batches.size());
    for (size_t i = 0; i < list.batches.size(); ++i) batches_[i] = Describe(list.batches[i]);
    instances_.assign(list.instances.begin(), list.instances.end());
    screenSize_ = list.screenSize;
    materialChanges_ = MaterialChangeCount();
    valid_ = true;
}

bool FrameListSnapshot::Matches(const FrameList& list) const {
    if (!valid_ || list.screenSize != screenSize_ || materialChanges_ != MaterialChangeCount()) return false;
    // Equal sizes are settled first, since the loops below index both lists by the kept sizes.
    if (list.passes.size() != passes_.size() || list.batches.size() != batches_.size() ||
        list.instances.size() != instances_.size())
        return false;
    for (size_t i = 0; i < passes_.size(); ++i)
        if (!SamePass(list.passes[i], passes_[i])) return false;
    for (size_t i = 0; i < batches_.size(); ++i)
        if (!(Describe(list.batches[i]) == batches_[i])) return false;
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 differ, which costs only a
    // redraw. The empty case returns early because data() may then be null.
    return instances_.empty() ||
           std::memcmp(list.instances.data(), instances_.data(), instances_.size() * sizeof(InstanceData)) == 0;
}

}  // namespace engine
