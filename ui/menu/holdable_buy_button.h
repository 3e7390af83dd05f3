#pragma once
// The hold-to-buy button of a menu row: a press-and-hold button that the UI's pointer events reach,
// that can be copied with its row, and that shows its state on its face (pressed darker, disabled grey).
// Lifting the finger always ends the hold, also when the press turned into a drag of the list.

#include "engine/object.h"
#include "engine/ui/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "ui/holdable_button.h"

namespace UI::Menu {

class HoldableBuyButton : public engine::Cloneable<HoldableBuyButton, Common::UI::HoldableButton>,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IPointerEnterHandler,
                          public engine::ui::IPointerExitHandler {
public:
    // Optional: the face that shows the state.
    engine::Ref<engine::ui::Graphic> face;
    // Optional: the darker edge under the face, grey too while disabled.
    engine::Ref<engine::ui::Graphic> lip;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    // A disabled button's face turns this colour (a tint could only darken it).
    engine::Color disabledColor{0.74f, 0.74f, 0.78f, 1};

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void ShowState();
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
    engine::Color faceColor_{1, 1, 1, 1};
    engine::Color lipColor_{1, 1, 1, 1};
    bool faceColorKept_ = false;
};

}  // namespace UI::Menu
