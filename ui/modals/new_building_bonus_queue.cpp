#include "ui/modals/new_building_bonus_queue.h"

#include <algorithm>

#include "data/progress.h"
#include "engine/fresh_static.h"
#include "ui/modals/bonus_offline_income_modal.h"

namespace UI::Modals {

engine::Ref<NewBuildingBonusQueue>& NewBuildingBonusQueue::Live() {
    return engine::FreshStatic<NewBuildingBonusQueue, engine::Ref<NewBuildingBonusQueue>>();
}

void NewBuildingBonusQueue::OnCreate() {
    Live() = this;
    Listen();
}

// The progress is loaded by the start-up, a few frames after this queue exists; reading its instance
// here would load it out of turn.
void NewBuildingBonusQueue::OnFrame() { Listen(); }

void NewBuildingBonusQueue::Listen() {
    if (!Data::Progress::IsInstanced()) return;
    Data::Progress* progress = Data::Progress::Instance();
    if (listened.Get() == progress) return;
    listened = progress;
    // Recorded in the same slot as the take itself, so both are saved together.
    progress->OnNewBuildingOwned.Add(this, [progress](const std::string& name) { progress->AddNewBuildingBonus(name); });
}

const std::vector<std::string>& NewBuildingBonusQueue::Pending() const {
    static const std::vector<std::string> none;
    const Data::Progress* progress = listened.Get();
    return progress && progress->IsLoaded() ? progress->NewBuildingBonuses() : none;
}

bool NewBuildingBonusQueue::IsShown(const std::string& building) {
    std::erase_if(shown, [](const Shown& entry) { return entry.opened && entry.modal.Get() == nullptr; });
    return std::any_of(shown.begin(), shown.end(), [&](const Shown& entry) { return entry.building == building; });
}

void NewBuildingBonusQueue::ShowPending() {
    if (Pending().empty()) return;
    // A copy: opening a window may change the list.
    const std::vector<std::string> waiting = Pending();
    for (const std::string& building : waiting) {
        if (IsShown(building)) continue;
        BonusNewBuildingModal* modal = BonusNewBuildingModal::Show(building);
        shown.push_back(Shown{building, modal, modal != nullptr});
    }
}

}  // namespace UI::Modals
