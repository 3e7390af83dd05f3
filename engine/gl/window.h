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
#include <vector>

#include "engine/engine.h"
#include "engine/gl/input_collector.h"
#include "engine/gl/screen_fit.h"
#include "engine/gl/input_events.h"

struct SDL_Window;
union SDL_Event;

namespace engine::gl {

class Window {
public:
    static constexpr int DefaultWidth = 540;  // portrait, like a phone
    static constexpr int DefaultHeight = 960;
    // Upper bound on frames per second unless SetFrameCap says otherwise, so that a driver without
    // (working) vsync does not spin.
    static constexpr double DefaultFramesPerSecond = 60;
    // While hidden, minimised or without focus the player is not watching closely; the engine keeps
    // running (income, routines) at this rate, each frame with its real, longer frame time.
    static constexpr double IdleFramesPerSecond = 5;
    // A screen that showed the same picture for RestAfterStillFrames frames in a row rests: the engine
    // steps at this rate (timers, income and routines keep their pace; game time follows real time)
    // until a frame changes again. Input ends the wait at once.
    static constexpr double RestFramesPerSecond = 10;
    static constexpr int RestAfterStillFrames = 12;

    // Where the window is and how large, in screen coordinates, when it is not full screen.
    struct Placement {
        std::optional<glm::ivec2> position;  // none: centred
        glm::ivec2 size{DefaultWidth, DefaultHeight};
        // Made to fit the screens the system reports (see FitToScreens) before the window opens; a
        // remembered placement that had to change is logged as a warning.
        bool fitToScreens = false;
        bool remembered = false;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the resizable window "Landmarks" of the given size with an OpenGL 3.3 core context, current
    // on this thread, vsync on where the driver allows it. False, with the reason in `error`, when there
    // is no display, no suitable OpenGL or the size is not positive.
    bool Open(int width, int height, std::string* error);
    // The same at a remembered place; a place no display shows any more is replaced by a centred window.
    bool Open(const Placement& placement, std::string* error);
    // The usable part of every screen the system reports (after Open started the video).
    static std::vector<ScreenArea> Screens();
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Handles the platform's pending events:
    //   close button / quit request -> focus lost, pause, quit (as a player closing the app)
    //   minimise / restore          -> pause / resume
    //   focus gained / lost         -> focus
    //   resize                      -> the UI's screen size (framebuffer pixels; also checked every
    //                                  pump, since a resize may come without its event)
    //   F11, Alt+Enter              -> full screen on / off
    //   mouse, wheel, touch, keys   -> the engine's input service (engine.GetInput()), and Input(), which
    //                                  starts empty each pump
    // Once the app is quitting, no further pause or focus changes are passed on.
    void PumpEvents(Engine& engine);
    // Puts a press and release of the key with that name ("F11", "Escape", ...) into the platform's
    // queue, so the next pump handles it exactly as a real key; false for a name SDL does not know.
    bool PostKey(const std::string& name);
    const InputEvents& Input() const { return input_; }

    // Runs frames until the engine has quit: pump events, Step with the measured real frame time, swap.
    // With runSeconds, after that much real time the app is closed as a player would close it. Between
    // frames it waits for the next frame's time or the platform's next event, whichever comes first.
    void RunLoop(Engine& engine, std::optional<double> runSeconds = std::nullopt);

    void SwapBuffers();
    glm::ivec2 DrawableSize() const;  // framebuffer pixels
    glm::ivec2 Size() const;          // window size in screen coordinates
    bool HasVsync() const { return vsync_; }
    bool IsMinimised() const { return minimised_; }
    bool IsIdle() const { return minimised_ || hidden_ || !focused_; }
    // Frames in a row that kept the picture before (0 after a drawn frame): a screen at rest.
    int StillFrames() const { return stillFrames_; }
    // The frame rate the loop keeps to now: the cap, the idle cap or the rest rate.
    double CurrentFrameRate() const;

    // Frames per second at most while the player watches (vsync may hold it lower); at least 1.
    void SetFrameCap(double framesPerSecond);
    double FrameCap() const { return frameCap_; }
    // Frames per second at most while idle (IdleFramesPerSecond unless set; never above the frame cap).
    void SetIdleFrameCap(double framesPerSecond);

    // A render callback that finds nothing changed since the last frame calls this instead of drawing:
    // the loop then shows the last frame again without a swap. NeedsRedraw() says when that is not
    // allowed (the window was exposed, resized or has not shown a frame yet).
    void KeepLastFrame() { keepLastFrame_ = true; }
    bool NeedsRedraw() const { return needsRedraw_; }

    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen_; }
    // The place and size of the window now, or the last it had while not full screen, minimised or
    // maximised (what the next run restores).
    Placement WindowedPlacement();

    // The window's icon, from RGBA pixels, rows top down.
    void SetIcon(const unsigned char* rgba, int width, int height);

private:
    void HandleWindowEvent(Engine& engine, const SDL_Event& event);
    // Gives the engine's screen the framebuffer's size when it differs.
    void FollowDrawableSize(Engine& engine);
    // Full screen without a window manager: the window itself covers the display (or stops covering it).
    void CoverDisplay(bool on);
    // The size of the display the window is on (screen coordinates).
    glm::ivec2 DisplaySize() const;
    // Waits, briefly and bounded, until the window has the given size.
    void AwaitSize(glm::ivec2 wanted);
    bool HandleKey(const SDL_Event& event);
    void RememberPlacement();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool coveringDisplay_ = false;  // full screen by CoverDisplay rather than by the window manager
    bool keepLastFrame_ = false;
    bool needsRedraw_ = true;
    int stillFrames_ = 0;
    double frameCap_ = DefaultFramesPerSecond;
    double idleFrameCap_ = IdleFramesPerSecond;
    Placement windowed_;
    InputEvents input_;
    InputCollector collector_;
};

}  // namespace engine::gl
