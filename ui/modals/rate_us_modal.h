#pragma once
// The request to rate the game, until the player has rated it. RateUsPrompter decides when: after a
// success, never early in a new game, never over another window.

#include <string_view>

#include "engine/ui/button.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class RateUsModal : public engine::Cloneable<RateUsModal, Modal<RateUsModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.RateUsModal";

    engine::Ref<engine::ui::Button> rateButton;
    engine::Ref<engine::ui::Button> laterButton;

    static bool IsRated();
    // Opens the request unless the player has rated.
    static RateUsModal* Show();
    // Opens the store page; the rating is remembered only if it opened. Closes the request either way.
    void Rate();

protected:
    void OnCreate() override;
    engine::ui::Button* BackButton() const override { return laterButton.Get(); }
};

}  // namespace UI::Modals
