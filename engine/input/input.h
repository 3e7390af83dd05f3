#pragma once
// The engine's input service: touches, the pointer, the wheel and keys, polled or as events.
//
// Events are injected at any time (the window's pump, tests, scripted gestures) and take effect together
// in the input phase at the start of the next frame (Engine::Step), in the order injected. Between two
// input phases the polled state stands still, so every component sees the same input during a frame.
//
// Positions are canvas pixels, origin at the lower-left corner, y up. The mouse is pointer 0.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/input/gesture.h"
#include "engine/input/input_event.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int pointerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};          // movement during the last input phase
    glm::vec2 pressPosition{0, 0};  // where it went down
    TouchPhase phase = TouchPhase::Began;
    int button = 0;
};

class Input {
public:
    // --- injecting (takes effect in the next input phase)
    void Inject(InputEvent event);
    void Press(int pointer, glm::vec2 p) { Inject(InputEvent::Down(pointer, p, pointer == 0 ? 1 : 0)); }
    void Move(int pointer, glm::vec2 p) { Inject(InputEvent::Move(pointer, p)); }
    void Release(int pointer, glm::vec2 p) { Inject(InputEvent::Up(pointer, p, pointer == 0 ? 1 : 0)); }
    // Down and up in the same frame.
    void Tap(glm::vec2 p, int pointer = 0) {
        Press(pointer, p);
        Release(pointer, p);
    }
    void Scroll(glm::vec2 delta, glm::vec2 p) { Inject(InputEvent::Scroll(delta, p)); }
    // Down and up in the same frame.
    void PressKey(std::string name) {
        Inject(InputEvent::Key(name, true));
        Inject(InputEvent::Key(std::move(name), false));
    }
    // Plays a scripted touch from its start time on (unscaled time).
    void Play(Gesture gesture) { gestures_.push_back(std::move(gesture)); }
    bool IsPlaying() const { return !gestures_.empty(); }

    // --- the input phase (called by the engine at the start of a frame)
    void BeginFrame(double unscaledTime);

    // --- polling (the state of this frame)
    const std::vector<Touch>& Touches() const { return touches_; }  // down now, or lifted this frame (Ended)
    const Touch* FindTouch(int pointerId) const;
    bool IsPointerDown(int pointerId) const;
    // Fingers down now (not counting those lifted this frame).
    int PressedCount() const;
    glm::vec2 MousePosition() const { return mousePosition_; }
    glm::vec2 WheelDelta() const { return wheel_; }  // summed over this frame
    bool IsKeyDown(std::string_view key) const;
    bool WasKeyPressed(std::string_view key) const;   // went down this frame
    bool WasKeyReleased(std::string_view key) const;  // went up this frame

    // --- events: this frame's, oldest first, and raised one by one in the input phase
    const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }
    Event<const InputEvent&> OnInputEvent;

    // Forgets everything (fingers, keys, pending events, gestures).
    void Reset();

private:
    void Apply(const InputEvent& e);
    Touch* FindTouchMutable(int pointerId);
    static bool Has(const std::vector<std::string>& keys, std::string_view key);

    std::vector<InputEvent> pending_;
    std::vector<InputEvent> frameEvents_;
    std::vector<Gesture> gestures_;
    std::vector<Touch> touches_;
    std::vector<std::string> keysDown_, keysPressed_, keysReleased_;
    glm::vec2 mousePosition_{0, 0};
    glm::vec2 wheel_{0, 0};
};

}  // namespace engine::input
