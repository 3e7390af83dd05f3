#include "engine/gl/window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/device.h"
#include "engine/gl/window_manager.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"

namespace engine::gl {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// What closing the app does on a phone: the app loses focus, goes to the background, then ends.
void CloseLikePlayer(Engine& engine) {
    if (engine.IsQuitting()) return;
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    engine.RequestQuit();
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

// True when the window's middle lies on one of the displays; a remembered place may be on a monitor
// that is gone.
bool IsOnSomeDisplay(glm::ivec2 position, glm::ivec2 size) {
    const SDL_Point middle{position.x + size.x / 2, position.y + size.y / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

}  // namespace

Window::~Window() { Close(); }

void Window::SetFrameCap(double framesPerSecond) { frameCap_ = std::max(1.0, framesPerSecond); }

void Window::SetIdleFrameCap(double framesPerSecond) { idleFrameCap_ = std::max(1.0, framesPerSecond); }

double Window::CurrentFrameRate() const {
    double rate = IsIdle() ? std::min(idleFrameCap_, frameCap_) : frameCap_;
    if (stillFrames_ >= RestAfterStillFrames) rate = std::min(rate, RestFramesPerSecond);
    return rate;
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) RememberPlacement();
    if (on ? !HasWindowManager(window_) : coveringDisplay_) {
        CoverDisplay(on);
        return;
    }
    // Desktop full screen: no mode change, so toggling is instant and the desktop keeps its resolution.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch full screen ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    needsRedraw_ = true;
    if (!on) {  // without a window manager nothing else puts the window back as it was
        SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
        if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
    }
    AwaitSize(on ? DisplaySize() : windowed_.size);
}

// Full screen by hand, where no window manager would act on the request: a borderless window over the
// whole display, and back.
void Window::CoverDisplay(bool on) {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (on && (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)) {
        Log::Warning(std::string("Cannot switch full screen on: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
    const glm::ivec2 size = on ? glm::ivec2(bounds.w, bounds.h) : windowed_.size;
    if (on) SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    else if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
    SDL_SetWindowSize(window_, size.x, size.y);
    coveringDisplay_ = fullscreen_ = on;
    needsRedraw_ = true;
    AwaitSize(size);
}

glm::ivec2 Window::DisplaySize() const {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return Size();
    return {bounds.w, bounds.h};
}

void Window::AwaitSize(glm::ivec2 wanted) {
    // The X server (or the window manager) resizes the window a moment later; the frames in between
    // would be drawn at the old size into the new one. A short, bounded wait lets the next frame be
    // drawn at the size it is shown at; a window manager that refuses the size just costs the wait.
    constexpr Uint32 waitMs = 1000, stepMs = 5;
    const Uint32 start = SDL_GetTicks();
    while (Size() != wanted && SDL_GetTicks() - start < waitMs) {
        SDL_PumpEvents();  // reads the server's answer; the events stay queued for PumpEvents
        SDL_Delay(stepMs);
    }
}

void Window::SetIcon(const unsigned char* rgba, int width, int height) {
    if (!window_ || !rgba || width <= 0 || height <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Window::Placement Window::WindowedPlacement() {
    RememberPlacement();
    return windowed_;
}

void Window::RememberPlacement() {
    if (!window_ || fullscreen_ || minimised_) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    glm::ivec2 position;
    SDL_GetWindowPosition(window_, &position.x, &position.y);
    windowed_.position = position;
    SDL_GetWindowSize(window_, &windowed_.size.x, &windowed_.size.y);
}

bool Window::HandleKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    if (event.key.keysym.sym != SDLK_F11 && !IsAltEnter(event.key)) return false;
    SetFullscreen(!fullscreen_);
    return true;
}

bool Window::Open(int width, int height, std::string* error) {
    Placement centred;
    centred.size = {width, height};
    return Open(centred, error);
}

std::vector<ScreenArea> Window::Screens() {
    std::vector<ScreenArea> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        // The usable part leaves out panels and docks; where the system cannot tell, the whole screen.
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 || SDL_GetDisplayBounds(i, &bounds) == 0)
            screens.push_back(ScreenArea{{bounds.x, bounds.y}, {bounds.w, bounds.h}});
    }
    return screens;
}

namespace {

std::string Describe(const ScreenPlace& place) {
    std::string text = std::to_string(place.size.x) + "x" + std::to_string(place.size.y);
    if (place.position) text += " at (" + std::to_string(place.position->x) + ", " + std::to_string(place.position->y) + ")";
    else text += " centred";
    return text;
}

// The placement fitted to the screens, said in the log when it changed.
Window::Placement Fitted(const Window::Placement& wanted) {
    const std::vector<ScreenArea> screens = Window::Screens();
    const ScreenPlace before{wanted.position, wanted.size};
    const ScreenPlace after = FitToScreens(before, screens);
    if (after == before) return wanted;
    std::string message = "Window: " + Describe(before) + " does not fit the screen";
    if (!screens.empty())
        message += " (" + std::to_string(screens.front().size.x) + "x" + std::to_string(screens.front().size.y) +
                   (screens.size() > 1 ? " and " + std::to_string(screens.size() - 1) + " more" : "") + ")";
    message += "; it opens at " + Describe(after);
    if (wanted.remembered) Log::Warning(message + " instead of the remembered place");
    else Log::Info(message);
    Window::Placement placement = wanted;
    placement.position = after.position;
    placement.size = after.size;
    return placement;
}

// Docks and task bars match a window to its launcher by the window's class (X11) or app id (Wayland),
// which has to be the desktop entry's id. Before the video starts: SDL reads them then. SDL 2.26 (Debian 12)
// reads them from the environment, later versions from the app-id hint; what the player set stays.
void NameTheWindowAfterTheDesktopEntry() {
    const std::string id = Device::Identifier();
    ::setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
    SDL_SetHintWithPriority("SDL_APP_ID", id.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace

bool Window::Open(const Placement& wanted, std::string* error) {
    if (IsOpen()) return Fail(error, "the window is already open");
    if (wanted.size.x <= 0 || wanted.size.y <= 0)
        return Fail(error, "window size must be positive, got " + std::to_string(wanted.size.x) + "x" + std::to_string(wanted.size.y));
    // The OpenGL loader works through X11 (natively or through XWayland); SDL_VIDEODRIVER still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    NameTheWindowAfterTheDesktopEntry();
    // An X server whose last client has just left resets and refuses connections for a moment (Xvfb
    // between test programs does this), so a failure is tried again briefly before it counts.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt == 3)
            return Fail(error, std::string("cannot start video (is there a display? DISPLAY or WAYLAND_DISPLAY): ") + SDL_GetError());
        SDL_Delay(100);
    }
    videoStarted_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    const Placement placement = wanted.fitToScreens ? Fitted(wanted) : wanted;
    const int width = placement.size.x, height = placement.size.y;
    glm::ivec2 position{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    if (placement.position && IsOnSomeDisplay(*placement.position, placement.size)) position = *placement.position;
    window_ = SDL_CreateWindow("Landmarks", position.x, position.y, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string reason = SDL_GetError();
        Close();
        return Fail(error, "cannot open the window: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string reason = SDL_GetError();
        Close();
        return Fail(error, "cannot create an OpenGL 3.3 core context (update the graphics driver): " + reason);
    }
    glewExperimental = GL_TRUE;  // core profiles hide extension strings that GLEW would otherwise look for
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        std::string reason = reinterpret_cast<const char*>(glewGetErrorString(glew));
        Close();
        return Fail(error, "cannot load OpenGL functions (" + reason + "); under Wayland try SDL_VIDEODRIVER=x11");
    }
    // glewInit leaves a harmless error behind on core profiles (bounded: a lost context repeats its own).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}

    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    minimised_ = hidden_ = fullscreen_ = coveringDisplay_ = keepLastFrame_ = false;
    focused_ = needsRedraw_ = true;
    RememberPlacement();
    // What a bug report needs to know of the machine's graphics, in the log's first lines.
    SDL_version linked{};
    SDL_GetVersion(&linked);
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (vsync_ ? ", vsync" : ", no vsync") +
              "; SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
              std::to_string(linked.patch) + " (" + SDL_GetCurrentVideoDriver() + "); window " + std::to_string(width) +
              "x" + std::to_string(height));
    return true;
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::PostKey(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN || !window_) return false;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.windowID = SDL_GetWindowID(window_);
        if (SDL_PushEvent(&e) < 0) return false;
    }
    return true;
}

void Window::PumpEvents(Engine& engine) {
    input_.Clear();
    collector_.SetMapping(Size(), engine.Ui().ScreenSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            CloseLikePlayer(engine);
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(engine, event);
            collector_.SetMapping(Size(), engine.Ui().ScreenSize());
        } else if (HandleKey(event)) {
            collector_.SetMapping(Size(), engine.Ui().ScreenSize());
        } else {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)  // frame counters
                engine.GetRenderWorld().SetOverlayVisible(!engine.GetRenderWorld().OverlayVisible());
            collector_.Collect(event, input_);
        }
    }
    for (const InputEvent& e : input_.events) engine.GetInput().Inject(e);
    FollowDrawableSize(engine);
}

void Window::FollowDrawableSize(Engine& engine) {
    // Asked every frame rather than trusted to the resize events: without a window manager, or while
    // full screen is switched, a resize may come without one, and a frame laid out for the old size
    // would fill only part of the new one.
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0 || size == engine.GetScreen().Size()) return;  // 0x0 while minimised on some desktops
    engine.GetScreen().SetSize(size);
    collector_.SetMapping(Size(), engine.Ui().ScreenSize());
    needsRedraw_ = true;
}

void Window::HandleWindowEvent(Engine& engine, const SDL_Event& event) {
    const Uint8 what = event.window.event;
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDrawableSize(engine);
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN ||
        what == SDL_WINDOWEVENT_RESTORED)
        needsRedraw_ = true;
    if (what == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
    if (what == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
    if (what == SDL_WINDOWEVENT_CLOSE) CloseLikePlayer(engine);
    // Once the app is closing, nothing comes after its quit: a focus regained while the window goes away
    // would only wake what the pause just put to sleep.
    if (engine.IsQuitting()) return;
    switch (what) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) engine.NotifyPause(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:  // also sent when a maximised window is restored: only un-minimising resumes
            if (minimised_) engine.NotifyPause(false);
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            engine.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            engine.NotifyFocus(false);
            break;
        default: break;
    }
}

void Window::RunLoop(Engine& engine, std::optional<double> runSeconds) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    if (window_) {
        engine.GetScreen().SetSize(DrawableSize());
    }
    const Clock::time_point start = Clock::now();
    Clock::time_point frameStart = start;
    long framesShown = 0, framesKept = 0;
    while (!engine.HasQuit()) {
        if (window_) PumpEvents(engine);
        if (runSeconds && Seconds(Clock::now() - start).count() >= *runSeconds) CloseLikePlayer(engine);

        const Clock::time_point now = Clock::now();
        keepLastFrame_ = false;
        engine.Step(Seconds(now - frameStart).count());
        frameStart = now;
        if (!keepLastFrame_) {
            SwapBuffers();
            needsRedraw_ = false;
            ++framesShown;
            stillFrames_ = 0;
        } else {
            ++framesKept;
            ++stillFrames_;
        }

        // Vsync normally paces the loop; this bounds it where there is none, and slows it while the player
        // is not watching or the screen rests. Game time follows the real frame times, so income keeps its
        // pace either way. At rest, the platform's next event (a touch, a key, the window exposed) ends the
        // wait at once; the frame cap still holds.
        const auto after = [&](double rate) { return frameStart + std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / rate)); };
        const Clock::time_point capped = after(IsIdle() ? std::min(idleFrameCap_, frameCap_) : frameCap_);
        if (Clock::now() < capped) std::this_thread::sleep_until(capped);
        const Clock::time_point rested = after(CurrentFrameRate());
        while (window_ && !engine.HasQuit()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(rested - Clock::now()).count();
            if (left <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1) break;
        }
    }
    const double seconds = Seconds(Clock::now() - start).count();
    Log::Info("Window: " + std::to_string(framesShown) + " frames drawn and " + std::to_string(framesKept) +
              " kept from the frame before in " + std::to_string(static_cast<int>(seconds + 0.5)) + " s");
}

}  // namespace engine::gl
