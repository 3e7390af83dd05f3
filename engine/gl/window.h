#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the loop that drives the
// engine with real frame times.
//
// Typical use (the renderer needs the context, so it is made after Open and dropped before the window):
//
//     gl::Window window;
//     if (!window.Open(gl::Window::DefaultWidth, gl::Window::DefaultHeight, &error)) ...
//     gl::CanvasRenderer renderer;
//     renderer.Init(fontSetting, &error);
//     engine.SetRenderCallback([&] { renderer.Render(engine.Ui().GetDrawList(), window.DrawableSize(), &clear); });
//     window.RunLoop(engine, runSeconds);
//
// The frame that delivers the quit still runs and renders, so a render callback that sees
// engine.HasQuit() is drawing the last frame: that is where a screenshot of the final state is taken
// (before the swap, while the back buffer holds it).

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/gl/input_collector.h"
#include "engine/gl/input_events.h"

struct SDL_Window;
union SDL_Event;

namespace engine::gl {

class Window {
public:
    static constexpr int DefaultWidth = 540;  // portrait, like a phone
    static constexpr int DefaultHeight = 960;
    // Upper bound on frames per second, so that a driver without (working) vsync does not spin.
    static constexpr double MaxFramesPerSecond = 120;
    // While minimised nothing is seen; the engine keeps running at this rate.
    static constexpr double MinimisedFramesPerSecond = 20;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the resizable window "Landmarks" of the given size with an OpenGL 3.3 core context, current
    // on this thread, vsync on where the driver allows it. False, with the reason in `error`, when there
    // is no display, no suitable OpenGL or the size is not positive.
    bool Open(int width, int height, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Handles the platform's pending events:
    //   close button / quit request -> focus lost, pause, quit (as a player closing the app)
    //   minimise / restore          -> pause / resume
    //   focus gained / lost         -> focus
    //   resize                      -> the UI's screen size (framebuffer pixels)
    //   mouse, wheel, touch, keys   -> the engine's input service (engine.GetInput()), and Input(), which
    //                                  starts empty each pump
    // Once the app is quitting, no further pause or focus changes are passed on.
    void PumpEvents(Engine& engine);
    const InputEvents& Input() const { return input_; }

    // Runs frames until the engine has quit: pump events, Step with the measured real frame time, swap.
    // With runSeconds, after that much real time the app is closed as a player would close it.
    void RunLoop(Engine& engine, std::optional<double> runSeconds = std::nullopt);

    void SwapBuffers();
    glm::ivec2 DrawableSize() const;  // framebuffer pixels
    glm::ivec2 Size() const;          // window size in screen coordinates
    bool HasVsync() const { return vsync_; }
    bool IsMinimised() const { return minimised_; }

private:
    void HandleWindowEvent(Engine& engine, const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool minimised_ = false;
    InputEvents input_;
    InputCollector collector_;
};

}  // namespace engine::gl
