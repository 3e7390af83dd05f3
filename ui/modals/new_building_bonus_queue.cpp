#include "ui/modals/new_building_bonus_queue.h"

#include "data/progress.h"

namespace UI::Modals {
namespace {

const bool staticsReset = [] {
    engine::Engine::AddStaticReset(&NewBuildingBonusQueue::ResetStatics);
    return true;
}();

}  // namespace

void NewBuildingBonusQueue::OnCreate() {
    (void)staticsReset;
    current = this;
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
    progress->OnNewBuildingOwned.Add(this, [this](const std::string& name) { pending.push_back(name); });
}

std::vector<std::string> NewBuildingBonusQueue::TakePending() {
    std::vector<std::string> taken;
    taken.swap(pending);
    return taken;
}

}  // namespace UI::Modals
