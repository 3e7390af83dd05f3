#pragma once
// The "x1 / x10 / ..." switch of the menu: a tap moves to the next multiplier. Element rows do not
// read it (they buy as many steps as the hold hands them); it is there for bodies that do.

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace UI {

class BuyMultiplierButton : public engine::Cloneable<BuyMultiplierButton> {
public:
    // Optional: shows "x{0}".
    engine::Ref<engine::ui::Text> text;
    // At least one entry: an empty list reads as {1}.
    std::vector<int> multipliers{1};
    engine::Event<int> OnMultiplierChanged;

    int MultiplierIndex() const { return multiplierIndex_; }
    int Multiplier() const;
    void SwitchMultiplier();
    void UpdateText();

protected:
    void OnCreate() override;

private:
    void Validate();
    int multiplierIndex_ = 0;
};

}  // namespace UI
