// What scripted checks of the page (tests/app/browser) ask the running game, through the page's script:
//   Module.ccall("landmarks_object_rect", "string", ["string"], ["/UI/Menu/..."]) or ([..., "Collect"])
// answers where a shown UI object is, in CSS pixels from the page's top-left corner ("left top width
// height"), found by its path or, for a bare name, as the last shown object of that name (the one drawn
// on top); empty when none is shown.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/browser/page.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

engine::ui::RectTransform* FindShown(std::string_view pathOrName) {
    engine::Engine& e = engine::Current();
    if (pathOrName.starts_with("/")) {
        engine::SceneObject* object = e.FindObject(pathOrName);
        return object && object->ActiveInHierarchy() ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    }
    engine::ui::RectTransform* found = nullptr;
    for (engine::ui::RectTransform* rect : e.FindComponents<engine::ui::RectTransform>())
        if (rect->Owner().Name() == pathOrName) found = rect;
    return found;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* landmarks_object_rect(const char* pathOrName) {
    static std::string answer;
    answer.clear();
    if (!engine::Engine::HasCurrent() || !pathOrName) return answer.c_str();
    engine::ui::RectTransform* rect = FindShown(pathOrName);
    if (!rect) return answer.c_str();
    engine::Current().Ui().UpdateLayout();
    const engine::ui::Rect screen = rect->ScreenRect();  // canvas pixels, y up
    const glm::vec2 canvas = engine::Current().Ui().ScreenSize();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(engine::browser::Page::CanvasSelector, &cssWidth, &cssHeight);
    const double ratio = cssWidth > 0 ? canvas.x / cssWidth : 1;  // canvas pixels per CSS pixel
    char text[128];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", screen.min.x / ratio, (canvas.y - screen.Max().y) / ratio,
                  screen.size.x / ratio, screen.size.y / ratio);
    answer = text;
    return answer.c_str();
}

// Frames the game has run, the seconds they took and the milliseconds of the last one on the page's
// main thread ("frames seconds milliseconds"), for a check to tell the frame rate the page keeps and
// what a frame costs it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* landmarks_frames() {
    static std::string answer;
    if (!engine::Engine::HasCurrent()) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%llu %.3f %.3f", static_cast<unsigned long long>(engine::Time::FrameCount()),
                  engine::Time::RealTime(), engine::Current().GetRenderWorld().Stats().frameWallMs);
    answer = text;
    return answer.c_str();
}

// What the engine's input holds now: the pointers down (fingers and the mouse's button) and whether the
// frame counters (F3) show ("pointers overlay").
extern "C" EMSCRIPTEN_KEEPALIVE const char* landmarks_input() {
    static std::string answer;
    if (!engine::Engine::HasCurrent()) return "";
    engine::Engine& e = engine::Current();
    answer = std::to_string(e.GetInput().PressedCount()) + " " + (e.GetRenderWorld().OverlayVisible() ? "1" : "0");
    return answer.c_str();
}
