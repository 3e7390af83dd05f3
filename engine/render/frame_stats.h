#pragma once
// Counters of the last frame, for benchmarks and the F3 overlay.

#include <cstdint>

namespace engine {

struct FrameStats {
    // Filled while the frame list is built.
    uint32_t passes = 0;
    uint32_t batches = 0;
    uint32_t instances = 0;
    uint32_t renderers = 0;  // registered (enabled) renderers
    uint32_t culled = 0;     // of them, outside every camera
    double frameListMs = 0;
    // Material values, textures and shaders changed since the frame list before (MaterialChangeCount).
    uint32_t materialChanges = 0;
    // Filled by the backend that draws (a headless run leaves the frame list's estimate).
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    double drawMs = 0;
    // The backend showed its last 3D frame again: nothing in it had changed (no draw calls were made).
    bool sceneReused = false;
    // The whole engine frame, CPU time of the main thread and wall time.
    double frameCpuMs = 0;
    double frameWallMs = 0;
};

}  // namespace engine
