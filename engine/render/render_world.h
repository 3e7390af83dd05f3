#pragma once
// The 3D side of the engine: the renderers, cameras and lights that are enabled right now, and the
// frame list built from them in the render phase of every frame (Engine::GetRenderWorld()).
//
// How batches form, per camera (see frame_list.h for the result):
//   1. every registered renderer whose layer the camera draws and whose world bounds touch the
//      camera's view hands its instances to the builder (Renderer::Collect);
//   2. opaque instances are grouped by (mesh, material, property block beyond "_Color"): each group is
//      one batch, so 1,000 boxes of one material are one draw call whatever their colours; batches are
//      ordered front to back by their nearest instance;
//   3. transparent items are ordered back to front; neighbours with the same mesh and material merge.
// The lists keep their memory from frame to frame, so steady frames allocate nothing.
//
// A backend (engine_gl) draws FrameList(); headless runs keep it for tests to read.

#include <chrono>
#include <glm/glm.hpp>
#include <vector>

#include "engine/screen.h"
#include "engine/render/frame_list.h"
#include "engine/render/frame_list_builder.h"
#include "engine/render/frame_stats.h"

namespace engine {

class Renderer;
class Camera;
class DirectionalLight;
class ScreenBlur;

class RenderWorld {
public:
    explicit RenderWorld(const Screen& screen) : screen_(screen) {}
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The engine's screen (Engine::GetScreen() sets it), in framebuffer pixels.
    glm::ivec2 ScreenSize() const { return screen_.Size(); }

    // Builds FrameList() from the registered renderers, cameras and light, lit by `environment`.
    void BuildFrameList(const RenderEnvironment& environment);
    const FrameList& GetFrameList() const { return frame_; }

    FrameStats& Stats() { return stats_; }
    const FrameStats& Stats() const { return stats_; }
    // Start and end of an engine frame, for the frame time counters.
    void BeginFrame();
    void EndFrame();
    bool OverlayVisible() const { return overlayVisible_; }
    void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }

    size_t RendererCount() const { return renderers_.size(); }
    size_t CameraCount() const { return cameras_.size(); }
    Camera* CameraAt(size_t i) const { return i < cameras_.size() ? cameras_[i] : nullptr; }
    DirectionalLight* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    // Called by the components when they are enabled and disabled.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(DirectionalLight* l);
    void Remove(DirectionalLight* l);
    void Add(ScreenBlur* b);
    void Remove(ScreenBlur* b);
    // The most faded-in of the enabled blurs (0 without any).
    float BlurOpacity() const;
    // A blur is enabled: a window covers the scene.
    bool HasBlur() const { return !blurs_.empty(); }

private:
    void BuildPass(Camera& camera, const RenderEnvironment& environment);
    void EmitOpaque();
    void EmitTransparent();

    const Screen& screen_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> sortedCameras_;
    std::vector<DirectionalLight*> lights_;
    std::vector<ScreenBlur*> blurs_;  // the first one enabled sets the blur; the most faded-in its opacity
    FrameListBuilder builder_;
    FrameList frame_;
    FrameStats stats_;
    bool overlayVisible_ = false;
    uint64_t materialChangesSeen_ = 0;
    std::chrono::steady_clock::time_point frameStartWall_{};
    double frameStartCpu_ = 0;
};

}  // namespace engine
