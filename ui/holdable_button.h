#pragma once
// A press-and-hold button: it does not click, it reports through OnHold whether it is now held. Buy
// buttons of element rows use it to buy again and again while held. The finger that pressed it presses it
// again when it slides back onto it; running out of money while holding does not end the hold by itself.
// Only a finger or the left mouse button holds it.
//
// It takes the UI event system's pointer events itself (down, up, enter, exit, drop). When it is
// enabled under a finger that is already down (a row that scrolls in under the finger), it ray-casts
// the UI at that pointer and is pressed at once if the pointer is over it. While held it watches the
// pointer that holds it and lets go once that pointer is up, even when the release went elsewhere (a
// drag taken over by a list, a mouse released without leaving the button).

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"

namespace Common::UI {

class HoldableButton : public engine::Cloneable<HoldableButton>,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler,
                       public engine::ui::IDropHandler {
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

    // --- the rules of the pointer events, for callers without event data; OnPointerDown answers
    // whether the press was taken
    bool OnPointerDown();
    void OnPointerUp(bool dragging);
    void OnPointerEnter(bool dragging);
    void OnPointerExit() { SetStateUp(); }
    void OnDrop() { SetStateUp(); }

    // --- the UI event system's handlers
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override { OnPointerUp(data.dragging); }
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData&) override { OnPointerExit(); }
    void OnDrop(engine::ui::PointerEventData&) override { OnDrop(); }

    // Whether the primary pointer is down over this button now (a ray cast of the UI at it).
    bool IsUnderPressedPointer() const;

protected:
    void OnEnable() override;
    void OnDisable() override {
        pressOrigin_ = -1;
        SetStateUp();
    }
    void OnFrame() override;

private:
    static std::string_view TriggerName(SelectionState s);
    void PressIfUnderPointer();

    SelectionState state = SelectionState::Normal;
    bool interactable = true;
    int heldBy_ = -1;  // the pointer that holds it, when the event system pressed it
    int pressOrigin_ = -1;  // the pointer that went down on it, until it is lifted
    bool checkUnderPointer_ = false;
};

}  // namespace Common::UI
