/*
 * Developer shortcuts that act on the live game through its controllers and the progress data, so
 * the rest of the screen reacts as it would in play. Each operation fetches what it needs when
 * called and does nothing if that is absent, which lets the menu open without a running gameplay
 * scene.
 */
#include "ui/menu/cheats/menu_body_cheats.h"

#include <algorithm>
#include <random>
#include <vector>

#include "data/buildings.h"
#include "data/progress.h"
#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"

namespace UI::Menu {

const std::string& MenuBodyCheats::BuildingName() const {
    // Static because a reference is returned: it must outlive the call when there is no gameplay
    // controller.
    static const std::string none;
    Gameplay::GameplayController* gameplay =
        Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
    return gameplay ? gameplay->CurrentBuildingName() : none;
}

const Data::Balance::BuildingBalance& MenuBodyCheats::BuildingBalance() const {
    const Data::Balance* balance = Data::Balance::Instance();
    // Without balance data a mock entry is returned, so callers always get a valid reference.
    return balance ? (*balance)[BuildingName()] : Data::Balance::BuildingBalance::Mock();
}

void MenuBodyCheats::AddSteps(int count) {
    if (!Gameplay::GameplayController::IsInstanced()) return;
    if (Gameplay::Building* building = Gameplay::GameplayController::Instance()->CurrentBuilding())
        building->AddSteps(count, true, true);
}

void MenuBodyCheats::GetOfflineIncome() {
    const Data::Balance* balance = Data::Balance::Instance();
    const Data::Progress* progress = Data::Progress::Instance();
    Gameplay::IncomeController* income = Gameplay::IncomeController::Instance();
    if (!balance || !progress || !income) return;
    Gameplay::IncomeController::OfflineIncomeInfo info;
    // The duration is the full bank time at the player's current level, as if they had been away
    // that long.
    info.Duration = balance->BankTime().GetValue(progress->BankTimeLevel());
    info.Amount = income->GetIncomeForDuration(info.Duration, true);
    // Marked verified, so OfflineWarningIndicator hides its sign instead of starting its delay.
    info.IsVerified = true;
    info.CalculationTime = 0;
    // No money is added here; the report goes out on the controller's own event, where MoneyHud
    // opens the bonus window.
    income->OnOfflineIncomeChanged.Raise(info);
}

void MenuBodyCheats::AddMoney(Common::Currency currency) {
    // Scaling keeps a zero balance at zero; 500 becomes 5000, and SubMoney takes it back to 500.
    if (Data::Progress* progress = Data::Progress::Instance()) progress->SetMoney(currency, progress->GetMoney(currency) * 10);
}

void MenuBodyCheats::SubMoney(Common::Currency currency) {
    if (Data::Progress* progress = Data::Progress::Instance()) progress->SetMoney(currency, progress->GetMoney(currency) / 10);
}

void MenuBodyCheats::OwnAllBuildings() {
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    if (!progress || !catalogue) return;
    std::vector<std::string> names;
    for (const auto& building : catalogue->All())
        if (!progress->IsBuildingOwned(building.Name())) names.push_back(building.Name());
    static std::mt19937 random{std::random_device{}()};
    // Buildings not yet owned are taken in random order, so repeated runs from the same progress
    // can differ in sequence.
    std::shuffle(names.begin(), names.end(), random);
    for (const std::string& name : names) progress->OwnBuilding(name, 0);
}

void MenuBodyCheats::ResetBoostsAdsCooldown() {
    if (!Gameplay::BoostsController::IsInstanced()) return;
    Gameplay::BoostsController* boosts = Gameplay::BoostsController::Instance();
    for (const Data::Boosts::Boost* boost : boosts->All()) {
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        // Boosts without a usage record are passed over.
        if (boosts->TryGet(boost, usage) && usage) usage->ResetUsageTime();
    }
}

}  // namespace UI::Menu
