#include "engine/browser/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "engine/browser/storage.h"
#include "engine/device.h"
#include "engine/gl/gl_api.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"

// clang-format off
// Full screen for the whole page (its layout keeps the canvas covering it), and the phone held upright
// where the browser lets a page ask. Called from a touch's own handler, as browsers require. Once the
// player leaves full screen, the page does not ask again on this visit.
EM_JS(void, landmarks_page_go_fullscreen, (), {
    const page = Module.landmarksPage || (Module.landmarksPage = {asked: false, left: false});
    if (page.left || document.fullscreenElement || document.webkitFullscreenElement) return;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    if (!page.asked) {
        page.asked = true;
        document.addEventListener("fullscreenchange", () => {
            if (!document.fullscreenElement) page.left = true;
        });
    }
    const asked = request.call(root, {navigationUI: "hide"});
    const portrait = () => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
    };
    if (asked && asked.then) asked.then(portrait, () => {});
});

EM_JS(void, landmarks_page_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// The loading cover of the page's shell goes once the first frame is drawn.
EM_JS(void, landmarks_page_shown, (), {
    if (Module.onGameShown) Module.onGameShown();
});
// clang-format on

namespace engine::browser {
namespace {

Page& Of(void* userData) { return *static_cast<Page*>(userData); }

glm::vec2 TouchPosition(const EmscriptenTouchPoint& t) {
    return {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
}

EM_BOOL HandleTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    Page& page = Of(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) page.PressTouch(t.identifier, TouchPosition(t));
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) page.MoveTouch(t.identifier, TouchPosition(t));
        else page.ReleaseTouch(t.identifier, TouchPosition(t));  // ended or cancelled: the finger is gone
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) landmarks_page_go_fullscreen();
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

// Presses start on the canvas; moves and releases are followed on the whole document, so a drag that
// leaves the canvas still ends. The canvas covers the viewport from its corner: client positions are its.
EM_BOOL HandleMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    Page& page = Of(userData);
    const glm::vec2 p = page.ToCanvas({static_cast<float>(event->clientX), static_cast<float>(event->clientY)});
    const int button = event->button + 1;  // the browser counts from 0 (left), the engine from 1
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) page.Inject(input::InputEvent::Down(0, p, button));
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) page.Inject(input::InputEvent::Up(0, p, button));
    else page.Inject(input::InputEvent::Move(0, p));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;  // no text selection from a press
}

EM_BOOL HandleWheel(int, const EmscriptenWheelEvent* event, void* userData) {
    Page& page = Of(userData);
    const auto unit = static_cast<WheelUnit>(std::clamp(static_cast<int>(event->deltaMode), 0, 2));
    const glm::vec2 notches{WheelNotches(event->deltaX, unit, false), WheelNotches(event->deltaY, unit)};
    const glm::vec2 p = page.ToCanvas({static_cast<float>(event->mouse.clientX), static_cast<float>(event->mouse.clientY)});
    page.Inject(input::InputEvent::Scroll(notches, p));
    return EM_TRUE;  // the page itself is never scrolled or zoomed
}

EM_BOOL HandleKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    if (event->repeat) return EM_FALSE;  // held keys stay down; repeats add nothing
    const std::string name = KeyName(event->key, event->code);
    if (!name.empty()) Of(userData).OnKey(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;  // the browser's own keys (reload, full screen, developer tools) still work
}

EM_BOOL HandleVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Of(userData).OnHidden(event->hidden != 0);
    return EM_FALSE;
}

const char* HandleBeforeUnload(int, const void*, void* userData) {
    Of(userData).OnClosing();
    return nullptr;  // no question to the player
}

EM_BOOL HandleContextLost(int, const void*, void* userData) {
    Of(userData).OnGraphicsLost();
    return EM_TRUE;  // asks the browser to give the context back when it can
}

EM_BOOL HandleContextRestored(int, const void*, void* userData) {
    Of(userData).OnGraphicsRestored();
    return EM_TRUE;
}

void FrameThunk(void* userData) { Of(userData).Frame(); }

}  // namespace

Page::~Page() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool Page::OpenGraphics(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // opaque: the page never shows through, and the renderer's target is RGB8
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the renderer resolves its own samples into the canvas
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;  // a software renderer still plays
    context_ = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context_ <= 0) {
        context_ = 0;
        if (error) *error = "this browser gives the page no WebGL2 (turn on its graphics acceleration, or try another browser)";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    Log::Info(std::string("WebGL2: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Page::Run(Engine& engine) {
    engine_ = &engine;
    Device::SetUrlOpener([](std::string_view url) {
        landmarks_page_open_url(std::string(url).c_str());
        return true;
    });
    UpdateSize();
    Listen();
    lastFrame_ = emscripten_get_now();
    emscripten_set_main_loop_arg(FrameThunk, this, 0, EM_FALSE);
}

void Page::Listen() {
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, HandleTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, HandleTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, HandleTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, HandleTouch);
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, HandleMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, HandleMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, HandleMouse);
    emscripten_set_wheel_callback(CanvasSelector, this, EM_TRUE, HandleWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, HandleKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, HandleKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, HandleVisibility);
    emscripten_set_beforeunload_callback(this, HandleBeforeUnload);
    if (context_) {
        emscripten_set_webglcontextlost_callback(CanvasSelector, this, EM_FALSE, HandleContextLost);
        emscripten_set_webglcontextrestored_callback(CanvasSelector, this, EM_FALSE, HandleContextRestored);
    }
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) OnHidden(true);
}

void Page::UpdateSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, MaxPixelRatio);
    const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    cssSize_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    pixelRatio_ = ratio;
    mapping_ = CanvasMapping{glm::max(cssSize_, glm::vec2(1)), glm::vec2(pixels)};
    if (pixels == drawable_) return;
    drawable_ = pixels;
    emscripten_set_canvas_element_size(CanvasSelector, pixels.x, pixels.y);
    if (engine_) engine_->GetScreen().SetSize(pixels);
}

void Page::Frame() {
    if (!engine_ || hidden_) return;
    if (paused_) Resume();  // shown again, or a close that did not happen after all
    const double now = emscripten_get_now();
    // A little early is still on time, as the browser's frames do not come to the millisecond: under a
    // cap of 60 a 60 Hz screen keeps every frame, a 120 Hz one every other (90 Hz: 45 a second, 144 Hz:
    // 72; the screen's rate decides how close the cap can be kept).
    if (now - lastFrame_ < 0.8 * 1000.0 / frameCap_) return;
    const double seconds = std::max(0.0, (now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    UpdateSize();
    const bool first = engine_->TimeData().frameCount == 0;
    engine_->Step(seconds);
    if (first) landmarks_page_shown();
}

void Page::PauseNow() {
    if (paused_ || !engine_) return;
    paused_ = true;
    engine_->NotifyFocus(false);
    engine_->NotifyPause(true);
    // No frame may come while hidden: this one delivers the pause, and what the game saves on it is
    // stored before the browser puts the page away.
    engine_->Step(std::max(0.0, (emscripten_get_now() - lastFrame_) / 1000.0));
    lastFrame_ = emscripten_get_now();
    Storage::Store();
}

void Page::Resume() {
    paused_ = false;
    engine_->NotifyPause(false);
    engine_->NotifyFocus(true);
    lastFrame_ = emscripten_get_now();  // the time away is the offline clock's, not a frame's
}

void Page::OnHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) PauseNow();
}

void Page::OnClosing() { PauseNow(); }

void Page::OnGraphicsLost() {
    graphicsLost_ = true;
    Log::Warning("The browser took the page's graphics away; the game goes on without drawing");
}

void Page::OnGraphicsRestored() {
    if (!graphicsLost_) return;
    graphicsLost_ = false;
    emscripten_webgl_make_context_current(context_);
    Log::Info("The page's graphics are back");
    if (onGraphicsRestored_) onGraphicsRestored_();
}

void Page::Inject(const input::InputEvent& event) {
    if (engine_) engine_->GetInput().Inject(event);
}

void Page::PressTouch(long identifier, glm::vec2 css) { Inject(input::InputEvent::Down(touches_.Press(identifier), ToCanvas(css), 0)); }

void Page::MoveTouch(long identifier, glm::vec2 css) {
    if (const int pointer = touches_.Find(identifier)) Inject(input::InputEvent::Move(pointer, ToCanvas(css)));
}

void Page::ReleaseTouch(long identifier, glm::vec2 css) {
    if (const int pointer = touches_.Release(identifier)) Inject(input::InputEvent::Up(pointer, ToCanvas(css), 0));
}

void Page::OnKey(const std::string& name, bool down) {
    if (!engine_) return;
    if (down && name == "F3") engine_->GetRenderWorld().SetOverlayVisible(!engine_->GetRenderWorld().OverlayVisible());
    engine_->GetInput().Inject(input::InputEvent::Key(name, down));
}

}  // namespace engine::browser
