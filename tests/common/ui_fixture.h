/*
 * Lets tests lay out UI in plain screen pixels and check which pointer events reach which object.
 * UiTest takes the engine and its object maker from EngineTest, sizes the screen and then adds the
 * first canvas, under which tests hang rectangles and images. Several EventRecorder components can
 * share one journal, which then shows the order of events across objects.
 */
#pragma once
// A headless engine with one pixel canvas over a 400 × 800 screen, and helpers to build UI in it.

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/common/engine_fixture.h"

namespace testing_support {

class UiTest : public EngineTest {
protected:
    static constexpr glm::vec2 Screen{400, 800};

    UiTest() {
        engine->GetScreen().SetSize(glm::ivec2(Screen));
        canvas = MakeCanvas("Canvas", 0);
    }

    // The constructor's canvas has order 0; a test that needs stacked canvases makes more with
    // other orders. The constant pixel size keeps the canvas from scaling with the screen, so the
    // numbers given to MakeRect can be used as input positions too.
    engine::SceneObject* MakeCanvas(const std::string& name, int order) {
        engine::SceneObject* root = Make(name);
        root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(order);
        root->AddComponent<engine::ui::CanvasScaler>()->scaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
        return root;
    }
    // A rectangle from (x, y) to (x + w, y + h), y up, anchored at the parent's lower-left corner.
    engine::ui::RectTransform& MakeRect(const std::string& name, engine::SceneObject* parent, glm::vec2 min, glm::vec2 size) {
        engine::SceneObject* o = Make(name, parent);
        auto& rect = engine::ui::RectTransform::Of(*o);
        // With both anchors on one point the size delta is the whole size, and with the pivot in
        // the lower-left corner the anchored position is that corner. So min {10, 20} and size
        // {100, 50} end at (110, 70); a pivot in the middle would shift the same rectangle to
        // start at (-40, -5).
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min);
        return rect;
    }
    engine::ui::Image* MakeImage(const std::string& name, engine::SceneObject* parent, glm::vec2 min, glm::vec2 size) {
        return MakeRect(name, parent, min, size).Owner().AddComponent<engine::ui::Image>();
    }
    // Brings the rectangles up to date without running a frame, for tests that read them right
    // after building or moving them.
    void Layout() { engine->Ui().UpdateLayout(); }

    engine::input::Input& input() { return engine->GetInput(); }
    engine::SceneObject* canvas = nullptr;
};

// Writes every pointer event it gets as "name:Kind" into a journal.
class EventRecorder : public engine::Cloneable<EventRecorder>,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ui::IDropHandler,
                      public engine::ui::IScrollHandler {
public:
    // May stay null: events are then kept in seen only. A journal that is set must outlive the
    // recorder's last event.
    Journal* journal = nullptr;
    // Copies taken as each event arrives, so what the event system changes in its data afterwards
    // does not show here.
    std::vector<engine::ui::PointerEventData> seen;

    void OnPointerDown(engine::ui::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(engine::ui::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(engine::ui::PointerEventData& d) override { Note("Click", d); }
    void OnPointerEnter(engine::ui::PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(engine::ui::PointerEventData& d) override { Note("Exit", d); }
    void OnBeginDrag(engine::ui::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(engine::ui::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(engine::ui::PointerEventData& d) override { Note("EndDrag", d); }
    void OnDrop(engine::ui::PointerEventData& d) override { Note("Drop", d); }
    void OnScroll(engine::ui::PointerEventData& d) override { Note("Scroll", d); }

private:
    // Pressing and releasing an object named "A" adds "A:Down" and then "A:Up". The event data is
    // passed on unchanged, so recording does not alter how the event is handled further.
    void Note(const char* kind, engine::ui::PointerEventData& d) {
        if (journal) journal->Add(Owner().Name() + ":" + kind);
        seen.push_back(d);
    }
};

}  // namespace testing_support
