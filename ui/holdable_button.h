#pragma once
// A press-and-hold button: it does not click, it reports through OnHold whether it is now held. Buy
// buttons of element rows use it to buy again and again while held. A finger that slides back onto the
// button presses it again; running out of money while holding does not end the hold by itself.

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace Common::UI {

class HoldableButton : public engine::Component {
public:
    enum class SelectionState { Normal = 0, Pressed = 1, Disabled = 2 };

    engine::Event<bool> OnHold;
    // Optional: gets a trigger named after every new state ("Normal", "Pressed", "Disabled").
    engine::Ref<engine::Animator> animator;

    SelectionState State() const { return state; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    void SetState(SelectionState value);
    void SetStateUp() { SetState(interactable ? SelectionState::Normal : SelectionState::Disabled); }
    void SetStateDown() { SetState(interactable ? SelectionState::Pressed : SelectionState::Disabled); }

    // --- pointer events; answers whether the event was used
    bool OnPointerDown();
    void OnPointerUp(bool dragging);
    void OnPointerEnter(bool dragging);
    void OnPointerExit() { SetStateUp(); }
    void OnDrop() { SetStateUp(); }

protected:
    void OnDisable() override { SetStateUp(); }

private:
    static std::string_view TriggerName(SelectionState s);

    SelectionState state = SelectionState::Normal;
    bool interactable = true;
};

}  // namespace Common::UI
