#pragma once
// The offline income waiting on the player's return. One window at most: later reports update it, and a
// figure vouched for by trusted time is never replaced by an unverified one. While the income is not
// verified the window pays nothing, and both offers refuse before anything is charged.

#include <string>
#include <string_view>
#include <vector>

#include "economy/income_controller.h"
#include "engine/ui/slider.h"
#include "ui/modals/bonus_modal.h"

namespace UI::Modals {

class BonusOfflineIncomeModal : public engine::Cloneable<BonusOfflineIncomeModal, BonusModal<BonusOfflineIncomeModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BonusOfflineIncomeModal";

    engine::Ref<engine::ui::Text> timeCur;
    engine::Ref<engine::ui::Text> timeMax;
    engine::Ref<engine::ui::Slider> timeProgress;
    std::vector<engine::Ref<engine::SceneObject>> onlineOnlyItems;
    std::vector<engine::Ref<engine::SceneObject>> offlineOnlyItems;
    // Shown when the absence is paid on the device's own clocks, no time host having checked it.
    std::vector<engine::Ref<engine::SceneObject>> deviceClockItems;
    engine::Ref<engine::ui::Text> closeHint;
    std::string onlineHintTextID = "OfflineIncomeCloseHint";
    std::string offlineHintTextID = "CloseHint";

    static BonusOfflineIncomeModal* Show(const Gameplay::IncomeController::OfflineIncomeInfo& income);
    static BonusOfflineIncomeModal* Show();
    static BonusOfflineIncomeModal* Current();

    const Gameplay::IncomeController::OfflineIncomeInfo& OfflineIncome() const { return offlineIncome; }
    void UpdateSyncItemsView(bool isOnline);
    bool ReceiveBonus(double amount) override;

protected:
    void OnDestroy() override;

private:
    Gameplay::IncomeController::OfflineIncomeInfo offlineIncome;
};

class BonusNewBuildingModal : public engine::Cloneable<BonusNewBuildingModal, BonusModal<BonusNewBuildingModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BonusNewBuildingModal";

    static BonusNewBuildingModal* Show(const std::string& newBuildingName);
    void Reinit();
    const std::string& BuildingName() const { return buildingName; }
    // Pays the bonus and strikes it off the saved game's waiting bonuses, in one save.
    bool ReceiveBonus(double amount) override;

private:
    engine::Routine ReinitNextFrame();
    std::string buildingName;
};

}  // namespace UI::Modals
