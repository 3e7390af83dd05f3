/*
 * Queues raw events and turns them into the polled state once per frame. BeginFrame lets gestures
 * add their events, resets what belongs to the last frame, applies the whole queue and then raises
 * the same events to listeners. The polling methods only read what Apply left behind.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine::input {

void Input::Inject(InputEvent event) { pending_.push_back(std::move(event)); }

void Input::BeginFrame(double unscaledTime) {
    // Gestures add their events for this frame first, after what the platform sent before them.
    for (size_t i = 0; i < gestures_.size();) {
        // After an erase the next gesture slides into slot i, so the index stays put.
        if (gestures_[i].Update(unscaledTime, *this)) gestures_.erase(gestures_.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
    // A lifted touch stays for the rest of its frame, so pollers can see Ended, and goes here
    // before new events apply.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    wheel_ = {0, 0};
    keysPressed_.clear();
    keysReleased_.clear();

    // The swap leaves pending_ free for handlers: an event injected while these are raised waits
    // for the next frame and does not disturb the loops below.
    frameEvents_.swap(pending_);
    pending_.clear();
    for (const InputEvent& e : frameEvents_) Apply(e);
    // Raised only after all are applied, so a handler that polls sees the frame's final state: on
    // the Down of a same-frame tap, the touch is already Ended.
    for (const InputEvent& e : frameEvents_) OnInputEvent.Raise(e);
}

void Input::Apply(const InputEvent& e) {
    // Key events carry pointer 0 and a zero position; without the kind checks a key press would
    // move the mouse to the origin.
    if (e.pointerId == 0 && e.kind != InputEventKind::KeyDown && e.kind != InputEventKind::KeyUp) mousePosition_ = e.position;
    switch (e.kind) {
        case InputEventKind::PointerDown: {
            Touch* t = FindTouchMutable(e.pointerId);
            // A repeated Down for the same pointer restarts its entry, keeping one touch per id.
            if (!t) {
                touches_.push_back({});
                t = &touches_.back();
            }
            *t = Touch{e.pointerId, e.position, {0, 0}, e.position, TouchPhase::Began, e.button};
            break;
        }
        case InputEventKind::PointerMove:
            if (Touch* t = FindTouchMutable(e.pointerId); t && t->phase != TouchPhase::Ended) {
                // Moves add up within a frame: x going 10, 14, 17 leaves a delta of 7.
                t->delta += e.position - t->position;
                t->position = e.position;
                // Began outlasts a move in the same frame, so pollers don't miss the press.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case InputEventKind::PointerUp:
            if (Touch* t = FindTouchMutable(e.pointerId)) {
                t->delta += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            break;
        case InputEventKind::Wheel: wheel_ += e.wheel; break;
        case InputEventKind::KeyDown:
            // A repeated KeyDown counts as pressed again but is held only once, so a single KeyUp
            // releases it.
            if (!Has(keysDown_, e.key)) keysDown_.push_back(e.key);
            keysPressed_.push_back(e.key);
            break;
        case InputEventKind::KeyUp:
            std::erase(keysDown_, e.key);
            keysReleased_.push_back(e.key);
            break;
    }
}

Touch* Input::FindTouchMutable(int pointerId) {
    for (Touch& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

const Touch* Input::FindTouch(int pointerId) const {
    for (const Touch& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

bool Input::IsPointerDown(int pointerId) const {
    const Touch* t = FindTouch(pointerId);
    return t && t->phase != TouchPhase::Ended;
}

int Input::PressedCount() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
}

bool Input::Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::IsKeyDown(std::string_view key) const { return Has(keysDown_, key); }
bool Input::WasKeyPressed(std::string_view key) const { return Has(keysPressed_, key); }
bool Input::WasKeyReleased(std::string_view key) const { return Has(keysReleased_, key); }

// Touches vanish without an Ended phase. The mouse position and the OnInputEvent listeners are
// kept.
void Input::Reset() {
    pending_.clear();
    frameEvents_.clear();
    gestures_.clear();
    touches_.clear();
    keysDown_.clear();
    keysPressed_.clear();
    keysReleased_.clear();
    wheel_ = {0, 0};
}

}  // namespace engine::input
