/*
 * Fills the texts of the boost windows and connects them to the boosts controller. Register hands
 * over an opener that tries the kinds of boost in turn until one matches, and routes advert
 * messages to message windows.
 */
#include "ui/modals/boost_modals.h"

#include "ui/modals/boost_roulette_modal.h"

namespace UI::Modals {

using Common::UI::SetTextIf;

void BoostIncomeRateModal::InitTexts(const Data::Boosts::IncomeRate& boost) {
    SetTextIf(title, boost.ModalTitle());
    SetTextIf(hint, boost.ModalHint());
    SetTextIf(body, boost.ModalBody());
}

void BoostPassiveIncomeModal::InitTexts(const Data::Boosts::PassiveIncome& boost) {
    SetTextIf(title, boost.ModalTitle());
    // Boosts that are not time machines have the hint hidden and its text left alone.
    Common::UI::SetShownIf(hint, boost.IsTimeMachine());
    if (boost.IsTimeMachine()) SetTextIf(hint, boost.ModalHint());
    SetTextIf(body, boost.ModalBody());
}

void BoostMoneyHardModal::InitTexts(const Data::Boosts::MoneyHard& boost) {
    SetTextIf(title, boost.ModalTitle());
    SetTextIf(body, boost.ModalBody());
}

namespace {

using Cause = Gameplay::BoostsController::ActivationCause;

// The result says whether the boost is of this Kind, not whether a window appeared; that goes to
// opened. A matched kind whose Show gives null therefore still ends the search.
template <class Window, class Kind>
bool TryOpen(const Data::Boosts::Boost& boost, Cause cause, bool& opened) {
    auto* kind = dynamic_cast<const Kind*>(&boost);
    if (!kind) return false;
    opened = Window::Show(*kind, cause) != nullptr;
    return true;
}

}  // namespace

void BoostModals::Register() {
    Gameplay::BoostsController::SetModalOpener([](const Data::Boosts::Boost& boost, Cause cause) {
        bool opened = false;
        TryOpen<BoostRouletteModal, Data::Boosts::Roulette>(boost, cause, opened) ||
            TryOpen<BoostPassiveIncomeModal, Data::Boosts::PassiveIncome>(boost, cause, opened) ||
            TryOpen<BoostIncomeRateModal, Data::Boosts::IncomeRate>(boost, cause, opened) ||
            TryOpen<BoostMoneyHardModal, Data::Boosts::MoneyHard>(boost, cause, opened);
        return opened;
    });
    // Only the address serves as the tag. Removing before adding keeps a second Register from
    // showing each message twice.
    static const int messagesTag = 0;
    Common::AdsWrapper::OnMessage.RemoveTagged(&messagesTag);
    Common::AdsWrapper::OnMessage.AddTagged(&messagesTag, [](const std::string& messageId) { MessageModal::Show(messageId); });
}

}  // namespace UI::Modals
