/*
 * Turns input events into calls on UI components, one event at a time. Handle finds or creates the
 * record of the event's pointer and passes it to Down, Move, Up or Scroll, which hit-test the
 * position and call handlers from the hit upwards. Down notes which object took the press and
 * which could be dragged; Move and Up work from those notes. Handlers may change the pointer list,
 * so records are fetched again by id after calls instead of being held by reference.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {

using input::InputEventKind;

void EventSystem::Process(input::Input& input) {
    for (const input::InputEvent& e : input.FrameEvents()) Handle(e);
}

void EventSystem::Handle(const input::InputEvent& e) {
    switch (e.kind) {
        case InputEventKind::PointerDown: Down(Data(e.pointerId), e.position, e.button); break;
        case InputEventKind::PointerMove: Move(Data(e.pointerId), e.position); break;
        case InputEventKind::PointerUp: Up(Data(e.pointerId), e.position); break;
        case InputEventKind::Wheel: Scroll(Data(e.pointerId), e.position, e.wheel); break;
        default: break;
    }
}

// Creates the record on a pointer's first event of any handled kind. The push_back may move the
// whole vector, which invalidates references returned earlier.
PointerEventData& EventSystem::Data(int pointerId) {
    for (PointerEventData& d : pointers_)
        if (d.pointerId == pointerId) return d;
    pointers_.push_back({});
    pointers_.back().pointerId = pointerId;
    return pointers_.back();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const PointerEventData& d : pointers_)
        if (d.pointerId == pointerId) return &d;
    return nullptr;
}

const PointerEventData* EventSystem::PrimaryPressedPointer() const {
    const PointerEventData* primary = nullptr;
    for (const PointerEventData& d : pointers_)
        if (d.pressed && (!primary || d.pointerId < primary->pointerId)) primary = &d;
    return primary;
}

// Answers from the hit stored by the last down, move or up, without a new ray cast; the overload
// taking a point casts one now.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerEventData* d = Pointer(pointerId);
    return d && d->pointerEnter;
}

bool EventSystem::IsPointerOverUi(glm::vec2 screenPoint) { return TopHit(screenPoint) != nullptr; }

// Looks at every hit, not just the topmost, so an object covered by another still counts.
bool EventSystem::IsPressedPointerOver(const SceneObject& object) {
    for (size_t i = 0; i < pointers_.size(); ++i) {
        if (!pointers_[i].pressed) continue;
        ui_.RaycastAll(pointers_[i].position, hits_);
        for (const RaycastResult& hit : hits_)
            for (const SceneObject* o = hit.object; o; o = o->Parent())
                if (o == &object) return true;
    }
    return false;
}

void EventSystem::Forget(int pointerId) {
    std::erase_if(pointers_, [pointerId](const PointerEventData& d) { return d.pointerId == pointerId; });
}

// Overwrites hits_, the buffer shared with IsPressedPointerOver.
SceneObject* EventSystem::TopHit(glm::vec2 position) {
    ui_.RaycastAll(position, hits_);
    return hits_.empty() ? nullptr : hits_.front().object;
}

void EventSystem::Down(PointerEventData& data, glm::vec2 position, int button) {
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.button = button;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.used = false;
    SceneObject* hit = TopHit(position);
    EnterExit(data, hit);
    const int id = data.pointerId;
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Handlers may have pressed other pointers; look the data up again from here on.
    PointerEventData& d = Data(id);
    // Without a down handler, the object that would take the click counts as pressed, so widgets
    // that handle only clicks still get them.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    // The drag target is settled at the press and does not change when the pointer later moves
    // over other objects.
    d.pointerPress = press;
    d.rawPointerPress = hit;
    d.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data, glm::vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    data.used = false;
    const int id = data.pointerId;
    // Hover is updated before the drag check, so enter and exit also reach objects while a drag is
    // under way.
    EnterExit(data, TopHit(position));
    PointerEventData& d = Data(id);
    if (!d.pressed || !d.pointerDrag) return;
    if (!d.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag starts; (6, 7) gives 85 and does not.
        const glm::vec2 moved = d.position - d.pressPosition;
        if (glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(Data(id)); });
        PointerEventData& after = Data(id);
        // A press that became a drag is no click, also when the object that took the press drags too.
        after.eligibleForClick = false;
        if (after.pointerPress.Get() != after.pointerDrag.Get()) {
            // The drag belongs to something else (a list around a button): the press ends here.
            Execute<IPointerUpHandler>(after.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(Data(id)); });
            PointerEventData& again = Data(id);
            again.eligibleForClick = false;
            // With the press cleared, the later Up has no object to send a second pointer-up to.
            again.pointerPress = nullptr;
            again.rawPointerPress = nullptr;
        }
    }
    // The move that starts the drag falls through to here, so its target gets OnBeginDrag and the
    // first OnDrag from the same event.
    PointerEventData& now = Data(id);
    if (now.dragging) Execute<IDragHandler>(now.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(Data(id)); });
}

void EventSystem::Up(PointerEventData& data, glm::vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    data.used = false;
    data.pressed = false;
    const int id = data.pointerId;
    SceneObject* hit = TopHit(position);
    // Pointer-up goes to the object that took the press, wherever the release happens; the hit
    // matters only for click and drop.
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(Data(id)); });
    PointerEventData& d = Data(id);
    SceneObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
    // The click handler found from the release point must be the pressed object itself. If a child
    // took the press with its own down handler and only its parent handles clicks, the two differ
    // and no click is sent.
    if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(Data(id)); });
    } else if (d.dragging) {
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(Data(id)); });
    }
    PointerEventData& e = Data(id);
    // Runs after the drop, so the drop target is called before the dragged object hears that the
    // drag has ended. The drag fields are cleared only afterwards, so both handlers can still read
    // them.
    if (e.dragging && e.pointerDrag)
        Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(Data(id)); });
    PointerEventData& f = Data(id);
    f.dragging = false;
    f.eligibleForClick = false;
    f.pointerPress = nullptr;
    f.rawPointerPress = nullptr;
    f.pointerDrag = nullptr;
    if (id == 0) {
        EnterExit(f, hit);  // the mouse stays where it is and hovers on
    } else {
        EnterExit(f, nullptr);  // a lifted finger is nowhere
        // Must come after EnterExit, which still needs the record to send the exits. The reference
        // f is invalid from here on.
        Forget(id);
    }
}

void EventSystem::Scroll(PointerEventData& data, glm::vec2 position, glm::vec2 delta) {
    data.position = position;
    data.scrollDelta = delta;
    data.used = false;
    const int id = data.pointerId;
    ExecuteHierarchy<IScrollHandler>(TopHit(position), [&](IScrollHandler& h) { h.OnScroll(Data(id)); });
    // The wheel delta belongs to this event alone; without the reset, handlers of later events
    // would still see it.
    Data(id).scrollDelta = {0, 0};
}

// Moving from C in A/B/C to D in A/D finds A as the common object: C and then B get exits, D gets
// an enter, and A hears nothing. With no common object, both chains run up to their roots.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* hit) {
    SceneObject* old = data.pointerEnter.Get();
    if (old == hit) return;
    const int id = data.pointerId;
    // The deepest object that both the old and the new hit lie in stays entered.
    SceneObject* common = nullptr;
    for (SceneObject* a = old; a && !common; a = a->Parent())
        for (SceneObject* b = hit; b; b = b->Parent())
            if (a == b) {
                common = a;
                break;
            }
    // The chain is gathered before any handler runs, so a handler that changes parents does not
    // alter which objects are called.
    chain_.clear();
    for (SceneObject* o = old; o && o != common; o = o->Parent()) chain_.emplace_back(o);
    // Set before the exits go out, so exit handlers already see the new hit in the pointer's data.
    data.pointerEnter = hit;
    for (const Ref<SceneObject>& o : chain_)
        Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(Data(id)); });
    chain_.clear();
    for (SceneObject* o = hit; o && o != common; o = o->Parent()) chain_.emplace_back(o);
    std::reverse(chain_.begin(), chain_.end());  // outermost first, like a pointer moving in
    for (const Ref<SceneObject>& o : chain_)
        Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(Data(id)); });
}

}  // namespace engine::ui
