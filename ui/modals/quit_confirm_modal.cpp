/*
 * Asks whether to leave the game: quitting hides the window, then sends focus loss, pause and the
 * quit request in that order, while staying only hides it.
 */
#include "ui/modals/quit_confirm_modal.h"

namespace UI::Modals {

QuitConfirmModal* QuitConfirmModal::Show() {
    if (auto* open = engine::Current().FindComponent<QuitConfirmModal>()) return open;
    return Instantiate();
}

void QuitConfirmModal::Quit() {
    engine::Engine& e = engine::Current();
    Hide();
    // A quit already under way is not announced twice.
    if (e.IsQuitting()) return;
    engine::Log::Info("Quit: the player chose to leave the game");
    e.NotifyFocus(false);
    e.NotifyPause(true);
    e.RequestQuit();
}

void QuitConfirmModal::OnCreate() {
    Modal::OnCreate();
    if (auto* b = quitButton.Get()) b->OnClick.Add(this, [this] { Quit(); });
    if (auto* b = stayButton.Get()) b->OnClick.Add(this, [this] { Hide(); });
}

}  // namespace UI::Modals
