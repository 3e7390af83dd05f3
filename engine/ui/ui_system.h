#pragma once
// The engine's UI: the screen size, the canvases and graphics that are enabled, the layout pass, hit
// tests, the event system and the draw list. One per engine (Engine::Ui()).
//
// Per frame: the input phase runs the layout pass and then the event system (so taps meet up-to-date
// rectangles); the render phase runs the layout pass again and builds the draw list. Both walk only the
// trees of enabled canvases, never every object of the scene.

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/color.h"
#include "engine/ui/pointer_map.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_vertex.h"

namespace engine {
class SceneObject;
namespace input {
class Input;
}
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class EventSystem;

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw position; larger is on top
};

class UiSystem {
public:
    explicit UiSystem(const Screen& screen);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The engine's screen (Engine::GetScreen() sets it), in pixels.
    glm::vec2 ScreenSize() const { return glm::vec2(screen_.Size()); }
    Color clearColor = Color::Rgb(20, 24, 38);
    // The player's size of the UI: every root canvas with a scaler is this much larger (1: as authored).
    // A change lays every canvas out again.
    float UserScale() const { return userScale_; }
    void SetUserScale(float scale);
    // The display's cut-outs (camera notches, rounded corners) in screen pixels, as the platform reports
    // them; a desktop window has none. Elements with a notch adapter move out of them.
    const std::vector<Rect>& DisplayCutouts() const { return displayCutouts_; }
    void SetDisplayCutouts(std::vector<Rect> cutouts) { displayCutouts_ = std::move(cutouts); }

    // --- registration (canvases and graphics do this themselves when enabled / disabled)
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void GraphicEnabled(Graphic* graphic);
    void GraphicDisabled(Graphic* graphic);
    void MarkDirty(RectTransform* rect);
    void RectEnabled(RectTransform* rect);
    void RectDisabled(RectTransform* rect);
    // The enabled rectangle on an object (a flat hash lookup: walks ask this for every child).
    RectTransform* RectOf(const SceneObject* object) const { return rects_.Find(object); }
    size_t GraphicCount() const { return graphicCount_; }
    // Canvases that draw as trees of their own, bottom first.
    const std::vector<Canvas*>& DrawRoots();

    // --- the layout pass: places the children of changed rectangles, runs layout groups and fitters,
    // raises OnRectChanged. Runs headless; called by the engine, and by anyone who needs it now.
    void UpdateLayout();

    // --- hit tests: every raycast target under the point, topmost first
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& hits);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) {
        std::vector<RaycastResult> hits;
        RaycastAll(screenPoint, hits);
        return hits;
    }

    // --- events and drawing (called by the engine)
    EventSystem& Events() { return *events_; }
    // The windows that the back key closes.
    BackStack& Back() { return back_; }
    void ProcessInput(input::Input& input);
    void BuildDrawList();
    const DrawList& GetDrawList() const { return drawList_; }
    // For engine overlays drawn on top of everything after BuildDrawList (the frame counters).
    DrawList& AppendableDrawList() { return drawList_; }

private:
    float userScale_ = 1;
    struct WalkState;
    template <class Visit>
    void Walk(Canvas& root, Visit&& visit);
    template <class Visit>
    void WalkNode(RectTransform& rect, const WalkState& state, Visit& visit);
    void LayoutSubtree(RectTransform& rect, glm::vec2 parentSize, glm::vec2 parentPivot);
    void AppendGraphic(Graphic& graphic, const glm::mat4& world, const Rect& local, float alpha, bool clipped, const Rect& clip);

    const Screen& screen_;
    glm::ivec2 laidOutFor_{0, 0};  // the screen size the root canvases were last fitted to
    std::vector<Rect> displayCutouts_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawRoots_;
    std::vector<Ref<RectTransform>> dirty_;
    std::vector<Ref<RectTransform>> dirtyWork_;
    size_t graphicCount_ = 0;
    PointerMap<SceneObject, RectTransform> rects_;
    std::unique_ptr<EventSystem> events_;
    BackStack back_;
    DrawList drawList_;
};

}  // namespace engine::ui
