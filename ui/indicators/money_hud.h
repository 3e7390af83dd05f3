#pragma once
// The glue of the gameplay screen's money bar: it shows the building under construction in the
// progress indicator, opens the offline-income bonus on every report of the income controller (and at
// once for income still pending), and the new-building bonus for every building first owned (also one
// taken before this screen existed, which the run's queue kept).

#include "engine/component.h"
#include "ui/indicators/money_indicators.h"

namespace Gameplay {
class GameplayController;
}

namespace UI::Indicators {

class MoneyHud : public engine::Cloneable<MoneyHud> {
public:
    engine::Ref<BuildingProgressIndicator> buildingProgress;

    // Steps built over steps of the building, 0 … 1.
    static double CompleteProgress(const std::string& building);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowPendingBonuses(const Gameplay::GameplayController& controller);

    std::string shownBuilding_;
};

}  // namespace UI::Indicators
