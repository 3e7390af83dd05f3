#pragma once
// The game's page in the browser: the canvas with its WebGL2 context, the page's input, its size and
// pixel ratio, and the frame loop at the browser's pace, driving the engine as the desktop window does.
//
//     browser::Page page;
//     if (!page.OpenGraphics(&error)) ... (the game can still run without drawing)
//     gl::CanvasRenderer renderer; ... engine.SetRenderCallback([&] { ... page.DrawableSize() ... });
//     page.Run(engine);  // returns at once; frames run from the next animation frame on
//
// What the page does, in the engine's words:
//   tab hidden (another tab, another app, the phone locked) -> focus lost, pause, delivered at once in a
//                                                               frame of its own (the game saves), then
//                                                               the files are stored; no frames run
//                                                               while hidden, as the browser runs none
//   tab shown again                                          -> resume, focus; the first frame's time
//                                                               starts at the return, not the leaving
//   page closed or reloaded                                  -> the same as hidden, if it was not already
//   touches (several fingers), mouse, wheel, keys            -> the engine's input service; the page
//                                                               itself never scrolls or zooms
//   first touch                                              -> the page goes full screen (unless the
//                                                               player left full screen on this visit)
//   canvas size or pixel ratio changed                       -> the UI's and the 3D view's screen size
//   F3                                                       -> frame counters overlay
//   graphics lost (a phone reclaiming its GPU)               -> nothing is drawn, the game goes on; once
//                                                               the browser gives the context back, the
//                                                               graphics-restored callback makes every
//                                                               GPU object anew
// The page must be laid out so that the canvas covers the viewport from its top-left corner (see the
// page's shell), which is what mouse positions outside the canvas are measured against.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/browser/input_map.h"
#include "engine/engine.h"

namespace engine::browser {

class Page {
public:
    // The canvas holds at most this many pixels per CSS pixel: sharper text than that costs a phone
    // more shading than it shows.
    static constexpr double MaxPixelRatio = 2;
    static constexpr const char* CanvasSelector = "#canvas";
    // Frames per second at most unless SetFrameCap says otherwise: a phone whose screen shows 120 a
    // second would otherwise spend twice the power on frames the game does not need.
    static constexpr double DefaultFramesPerSecond = 60;

    Page() = default;
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Creates the canvas's WebGL2 context (opaque, with depth, without the browser's multisampling: the
    // renderer samples itself) and makes it current. False, with the reason, when the browser has none.
    bool OpenGraphics(std::string* error);
    bool HasGraphics() const { return context_ != 0; }
    // Called once the browser gave back a lost context: whatever the renderers had on the GPU is gone.
    void SetOnGraphicsRestored(std::function<void()> restored) { onGraphicsRestored_ = std::move(restored); }

    // Starts listening to the page and running frames for `engine`, which must outlive the page.
    void Run(Engine& engine);

    // At least 1. The browser offers frames at the screen's rate; those that come too soon for the cap
    // are let pass.
    void SetFrameCap(double framesPerSecond) { frameCap_ = framesPerSecond < 1 ? 1 : framesPerSecond; }

    glm::ivec2 DrawableSize() const { return drawable_; }  // canvas pixels
    double PixelRatio() const { return pixelRatio_; }
    bool IsHidden() const { return hidden_; }

    // Internal: the page's event handlers and the browser's frame call these.
    void Frame();
    void OnHidden(bool hidden);
    void OnClosing();
    void Inject(const input::InputEvent& event);
    void PressTouch(long identifier, glm::vec2 css);
    void MoveTouch(long identifier, glm::vec2 css);
    void ReleaseTouch(long identifier, glm::vec2 css);
    glm::vec2 ToCanvas(glm::vec2 css) const { return mapping_.ToCanvas(css); }
    void OnKey(const std::string& name, bool down);
    void OnGraphicsLost();
    void OnGraphicsRestored();

private:
    void UpdateSize();
    void Listen();
    void PauseNow();
    void Resume();

    Engine* engine_ = nullptr;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 drawable_{0, 0};
    glm::vec2 cssSize_{0, 0};
    double pixelRatio_ = 1;
    CanvasMapping mapping_;
    TouchPointers touches_;
    double lastFrame_ = 0;  // milliseconds, the browser's clock
    double frameCap_ = DefaultFramesPerSecond;
    bool hidden_ = false;
    bool paused_ = false;  // the engine was told of a pause not yet resumed
    bool graphicsLost_ = false;
    std::function<void()> onGraphicsRestored_;
};

}  // namespace engine::browser
