#pragma once
// The base of widgets a player presses: interactable or not (a canvas group above may say not), and a
// colour per state (normal, highlighted under the mouse, pressed, disabled) given to the target graphic.

#include "engine/component.h"
#include "engine/ui/color.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    ColorBlock colors;
    // The graphic that shows the state; when none is set, the graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine::ui
