#pragma once
// "Leave the game?": asked when the back key is pressed with no window open. Leaving closes the game as
// the platform does (focus lost, pause, quit), so everything is saved; staying, or the back key again,
// closes the question.

#include <string_view>

#include "engine/ui/button.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class QuitConfirmModal : public engine::Cloneable<QuitConfirmModal, Modal<QuitConfirmModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.QuitConfirmModal";

    engine::Ref<engine::ui::Button> quitButton;
    engine::Ref<engine::ui::Button> stayButton;

    // Opens the question unless it is open already.
    static QuitConfirmModal* Show();
    void Quit();

protected:
    void OnCreate() override;
    engine::ui::Button* BackButton() const override { return stayButton.Get(); }
};

}  // namespace UI::Modals
