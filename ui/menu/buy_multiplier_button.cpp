/*
 * Moves through a list of multipliers, one per click, and reports each switch to the label and the
 * listeners. The list is public and can be emptied or shortened later, so reads and switches both
 * bring the index back into range first.
 */
#include "ui/menu/buy_multiplier_button.h"

#include <algorithm>
#include <string>

#include "engine/scene_object.h"

namespace UI {

void BuyMultiplierButton::Validate() {
    if (multipliers.empty()) multipliers = {1};
    multiplierIndex_ = std::clamp(multiplierIndex_, 0, static_cast<int>(multipliers.size()) - 1);
}

int BuyMultiplierButton::Multiplier() const {
    if (multipliers.empty()) return 1;
    return multipliers[static_cast<size_t>(std::clamp(multiplierIndex_, 0, static_cast<int>(multipliers.size()) - 1))];
}

void BuyMultiplierButton::OnCreate() {
    Validate();
    if (auto* button = Owner().GetComponent<engine::ui::Button>()) button->OnClick.Add(this, [this] { SwitchMultiplier(); });
    UpdateText();
}

void BuyMultiplierButton::SwitchMultiplier() {
    Validate();
    // With {1, 10, 100} and index 2, (2 + 1) % 3 is 0: x1 follows x100.
    multiplierIndex_ = (multiplierIndex_ + 1) % static_cast<int>(multipliers.size());
    UpdateText();
    OnMultiplierChanged.Raise(Multiplier());
}

void BuyMultiplierButton::UpdateText() {
    if (engine::ui::Text* label = text.Get()) label->SetText("x" + std::to_string(Multiplier()));
}

}  // namespace UI
