/*
 * Feeds scripted touches, drags and wheel movement to the engine, steps it, and reads which
 * objects received which events. Recorders on the objects write lines of the form "Name:Event"
 * into one shared journal, so the order of events can be compared between objects as well as
 * within one. Input is only queued by the calls on input() and takes effect in the next step, so a
 * step has to come between acting and checking. Tests that act more than once clear the journal so
 * that old lines cannot satisfy a later check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/gesture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "tests/common/ui_fixture.h"

namespace {

using engine::input::Gesture;
using testing_support::EventRecorder;
using testing_support::Journal;
using testing_support::UiTest;

class EventSystemTest : public UiTest {
protected:
    // Makes an object a handler of events. An object without a recorder can still be hit but
    // leaves no line. The recorder is returned for tests that look at the event data in seen.
    EventRecorder* Recorded(engine::SceneObject* o) {
        auto* r = o->AddComponent<EventRecorder>();
        r->journal = &journal;
        return r;
    }
    // Built from an image and not a bare rectangle, because raycasts find graphics.
    engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, glm::vec2 min, glm::vec2 size) {
        return &MakeImage(name, parent, min, size)->Owner();
    }
    Journal journal;
};

TEST_F(EventSystemTest, ATapGivesDownUpAndOneClick) {
    Recorded(Box("Button", canvas, {100, 100}, {100, 50}));
    input().Tap({150, 120}, 1);
    driver.Step();
    // The whole list is compared, so an extra or repeated event fails too. Press and release both
    // fall into one step, and Exit follows because a lifted finger is over nothing.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Button:Enter", "Button:Down", "Button:Up", "Button:Click", "Button:Exit"}));
    journal.Clear();
    input().Tap({10, 10}, 1);
    driver.Step();
    EXPECT_TRUE(journal.lines.empty()) << "nothing is under the tap";
}

TEST_F(EventSystemTest, TheFirstHandlerUpTheParentChainTakesTheEvent) {
    engine::SceneObject* panel = Box("Panel", canvas, {0, 0}, {400, 400});
    Recorded(panel);
    Box("Icon", panel, {10, 10}, {50, 50});  // draws and is hit, but handles nothing
    input().Tap({20, 20}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("Panel:Click"));
    const auto hits = engine->Ui().RaycastAll({20, 20});
    // The raycast lists both objects with the topmost first. Passing the click on to the parent
    // happens afterwards and does not alter the hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->Name(), "Icon");
    EXPECT_EQ(hits[1].object->Name(), "Panel");
}

TEST_F(EventSystemTest, ADragStartsAtTheThresholdNotBefore) {
    engine->Ui().Events().pixelDragThreshold = 10;
    // One distance on each side of the threshold of 10. Down and up come in steps of their own, so
    // the move is seen while the finger is held.
    for (float moved : {9.0f, 11.0f}) {
        SCOPED_TRACE(moved);
        // Also drops whatever taking down the previous pass's box may have written, since both
        // boxes have the same name.
        journal.Clear();
        engine::SceneObject* box = Box("Box", canvas, {0, 0}, {400, 400});
        Recorded(box);
        input().Press(1, {100, 100});
        driver.Step();
        input().Move(1, {100 + moved, 100});
        driver.Step();
        input().Release(1, {100 + moved, 100});
        driver.Step();
        EXPECT_EQ(journal.Has("Box:BeginDrag"), moved >= 10);
        EXPECT_EQ(journal.Has("Box:Drag"), moved >= 10);
        EXPECT_EQ(journal.Has("Box:EndDrag"), moved >= 10);
        EXPECT_TRUE(journal.Has("Box:Up"));
        // The next pass puts a new box in the same place, so the old one has to be out of the way
        // first.
        box->SetActive(false);
        engine->Destroy(box);
        driver.Step();
    }
}

TEST_F(EventSystemTest, DraggingAcrossObjectsEntersAndExitsThemAndDropsOnTheLast) {
    Recorded(Box("A", canvas, {0, 0}, {100, 100}));
    Recorded(Box("B", canvas, {200, 0}, {100, 100}));
    // The path crosses the gap between x = 100 and 200, which belongs to neither box, so A is left
    // before B is entered. The drag takes 0.2 seconds, and running for 0.4 leaves time for the
    // release.
    input().Play(Gesture::Drag(0, {50, 50}, {250, 50}, 0.2, 1));
    driver.RunSeconds(0.4);
    const int exitA = journal.IndexOf("A:Exit"), enterB = journal.IndexOf("B:Enter");
    EXPECT_GT(journal.IndexOf("A:BeginDrag"), journal.IndexOf("A:Down"));
    // Checked by itself, because the comparison with enterB would also hold if A:Exit were missing
    // and its index negative.
    EXPECT_GE(exitA, 0);
    EXPECT_GT(enterB, exitA);
    EXPECT_GT(journal.IndexOf("B:Drop"), enterB);
    // The drop has to reach B before the drag ends on A, so a drop handler runs while the drag is
    // still open.
    EXPECT_GT(journal.IndexOf("A:EndDrag"), journal.IndexOf("B:Drop"));
    EXPECT_FALSE(journal.Has("A:Click"));
    EXPECT_GT(journal.IndexOf("B:Exit"), enterB) << "a lifted finger leaves what it was over";
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderGetsTheTap) {
    engine::SceneObject* low = MakeCanvas("Low", 5);
    engine::SceneObject* high = MakeCanvas("High", 7);
    Recorded(Box("OnHigh", high, {0, 0}, {200, 200}));  // enabled first, but sorts higher
    Recorded(Box("OnLow", low, {0, 0}, {200, 200}));
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("OnHigh:Click"));
    EXPECT_FALSE(journal.Has("OnLow:Click"));
    // Moves High from 7 to 1, below Low at 5. The new order has to count for the very next tap.
    high->GetComponent<engine::ui::Canvas>()->SetSortingOrder(1);
    journal.Clear();
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("OnLow:Click"));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsATapThrough) {
    Recorded(Box("Below", canvas, {0, 0}, {200, 200}));
    engine::SceneObject* overlay = Box("Overlay", canvas, {0, 0}, {200, 200});
    Recorded(overlay);
    // Shows first that the overlay does take the tap, so the second half can only be the work of
    // the group.
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("Overlay:Click"));
    overlay->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    journal.Clear();
    input().Tap({50, 50}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("Below:Click"));
    EXPECT_FALSE(journal.Has("Overlay:Click"));
}

TEST_F(EventSystemTest, AMaskKeepsTapsOutsideItFromItsChildren) {
    engine::SceneObject* view = Box("View", canvas, {0, 0}, {100, 100});
    view->AddComponent<engine::ui::RectMask>();
    Recorded(Box("Row", view, {0, 50}, {100, 200}));  // sticks out above the view
    // Inside the row, which spans y from 50 to 250, but above the view, which ends at 100. The
    // second tap at 80 lies inside both.
    input().Tap({50, 200}, 1);
    driver.Step();
    EXPECT_FALSE(journal.Has("Row:Click"));
    input().Tap({50, 80}, 1);
    driver.Step();
    EXPECT_TRUE(journal.Has("Row:Click"));
}

TEST_F(EventSystemTest, TwoFingersKeepSeparateData) {
    EventRecorder* left = Recorded(Box("Left", canvas, {0, 0}, {200, 800}));
    EventRecorder* right = Recorded(Box("Right", canvas, {200, 0}, {200, 800}));
    input().Press(1, {50, 100});
    input().Press(2, {300, 100});
    driver.Step();
    input().Move(1, {50, 150});
    input().Move(2, {300, 300});
    driver.Step();
    const auto* one = engine->Ui().Events().Pointer(1);
    const auto* two = engine->Ui().Events().Pointer(2);
    // Stops the test here if either pointer is missing, as both are dereferenced below.
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->pressPosition, glm::vec2(50, 100));
    EXPECT_EQ(two->pressPosition, glm::vec2(300, 100));
    // The delta is the movement of this step, from y = 100 to 150, while pressPosition stays where
    // the finger went down.
    EXPECT_EQ(one->delta, glm::vec2(0, 50));
    EXPECT_EQ(two->delta, glm::vec2(0, 200));
    EXPECT_TRUE(one->dragging && two->dragging);
    EXPECT_EQ(one->pointerDrag.Get(), &left->Owner());
    EXPECT_EQ(two->pointerDrag.Get(), &right->Owner());
    input().Release(1, {50, 150});
    driver.Step();
    // The data of a lifted finger is gone after the step, so the pointer in one must not be read
    // any more.
    EXPECT_EQ(engine->Ui().Events().Pointer(1), nullptr);
    EXPECT_TRUE(engine->Ui().Events().Pointer(2)->dragging) << "the other finger drags on";
}

TEST_F(EventSystemTest, TheWheelScrollsWhatIsUnderTheMouse) {
    EventRecorder* box = Recorded(Box("Box", canvas, {0, 0}, {200, 200}));
    input().Scroll({0, 2}, {50, 50});
    driver.Step();
    // An assertion, because back() below needs at least one recorded event.
    ASSERT_TRUE(journal.Has("Box:Scroll"));
    EXPECT_EQ(box->seen.back().scrollDelta, glm::vec2(0, 2));
}

}  // namespace
