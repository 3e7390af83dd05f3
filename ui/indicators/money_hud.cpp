#include "ui/indicators/money_hud.h"

#include <algorithm>

#include "data/buildings.h"
#include "data/building_info.h"
#include "data/progress.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "gameplay/gameplay_controller.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/new_building_bonus_queue.h"

namespace UI::Indicators {

double MoneyHud::CompleteProgress(const std::string& building) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Progress* progress = Data::Progress::Instance();
    const auto* info = catalogue ? (*catalogue)[building] : nullptr;
    if (!info || !progress) return 0;
    double built = 0, total = 0;
    for (const auto& element : info->EditorElements()) {
        built += std::min(progress->GetElementStep(building, element.Element()), element.Count());
        total += element.Count();
    }
    return total > 0 ? built / total : 0;
}

void MoneyHud::OnFrame() {
    // The building is known once the gameplay controller has read it.
    auto* controller = engine::Current().FindComponent<Gameplay::GameplayController>();
    if (!controller) return;
    ShowPendingBonuses(*controller);
    if (controller->CurrentBuildingName() == shownBuilding_) return;
    shownBuilding_ = controller->CurrentBuildingName();
    if (auto* indicator = buildingProgress.Get())
        indicator->Show(shownBuilding_, [name = shownBuilding_] { return CompleteProgress(name); });
}

void MoneyHud::OnFirstFrame() {
    if (Gameplay::IncomeController* income = Gameplay::IncomeController::Instance()) {
        income->OnOfflineIncomeChanged.Add(this, [](const Gameplay::IncomeController::OfflineIncomeInfo& info) {
            Modals::BonusOfflineIncomeModal::Show(info);
        });
        Modals::BonusOfflineIncomeModal::Show(income->OfflineIncome());
    }
    // Without the run's queue (a gameplay scene on its own) the bonus follows the takes it can hear.
    if (Modals::NewBuildingBonusQueue::Current()) return;
    if (Data::Progress* progress = Data::Progress::Instance())
        progress->OnNewBuildingOwned.Add(this, [](const std::string& name) { Modals::BonusNewBuildingModal::Show(name); });
}

// Buildings taken before this screen was up (on the globe, while the scene started, or in a run that was
// closed before it got here) get their bonus once the loading screen has gone.
void MoneyHud::ShowPendingBonuses(const Gameplay::GameplayController& controller) {
    Modals::NewBuildingBonusQueue* queue = Modals::NewBuildingBonusQueue::Current();
    if (!queue || queue->Pending().empty() || !Common::InitFramework::IsInitialized(&controller)) return;
    queue->ShowPending();
}

}  // namespace UI::Indicators
