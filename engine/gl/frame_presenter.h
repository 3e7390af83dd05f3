#pragma once
// Puts the engine's frame into the window: the 3D scene (SceneRenderer), then the UI over it
// (CanvasRenderer), and only when the frame would look different from the one on screen.
//
//   nothing changed           -> nothing is drawn; the window shows its last picture without a swap
//   the UI changed            -> the scene (drawn, or its kept picture), the UI drawn over it
//   only the 3D changed       -> the scene drawn, the UI laid over it from a picture of itself, drawn
//                                once when it stopped changing: a turning camera under a still menu
//                                costs the scene and a copy, not the whole UI again
//
// Made and dropped while the window's GL context is current, after both renderers.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/render_world.h"
#include "engine/ui/draw_list_snapshot.h"
#include "engine/ui/ui_system.h"

namespace engine::gl {

class SceneRenderer;
class CanvasRenderer;

class FramePresenter {
public:
    FramePresenter(SceneRenderer& scene, CanvasRenderer& canvas) : scene_(scene), canvas_(canvas) {}

    // Draws the frame into the current framebuffer unless it would look like the last one drawn.
    // `mustDraw`: draw whatever (the window was exposed or resized, or the caller reads the picture).
    // True when it drew: the window then swaps.
    bool Present(RenderWorld& world, ui::UiSystem& ui, glm::ivec2 drawableSize, bool mustDraw);

    // Since the presenter was made.
    uint64_t FramesDrawn() const { return drawn_; }
    uint64_t FramesKept() const { return kept_; }
    // Drawn frames whose UI came from its kept picture.
    uint64_t UiFromPicture() const { return uiFromPicture_; }

private:
    SceneRenderer& scene_;
    CanvasRenderer& canvas_;
    ui::DrawListSnapshot shownUi_;
    uint64_t drawn_ = 0, kept_ = 0, uiFromPicture_ = 0;
};

}  // namespace engine::gl
