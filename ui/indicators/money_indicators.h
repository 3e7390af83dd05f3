#pragma once
// What the player sees of money on the gameplay screen: the counters that roll to each new amount, the
// income per second, the building's completion, and the sign that offline income waits for trusted
// time (a tap on it opens the offline bonus).

#include <string>
#include <string_view>

#include "data/currency.h"
#include "data/progress.h"
#include "economy/income_controller.h"
#include "framework/init_framework.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/money/rolling_counter.h"
#include "ui/widgets/sliced_progress_bar.h"

namespace UI::Indicators {

class MoneyIndicator : public engine::Cloneable<MoneyIndicator>, public Common::IDependOnInit<Data::Progress> {
public:
    engine::Ref<engine::ui::Text> text;
    Common::Currency currency = Common::Currency::Soft;

    const RollingCounter& Counter() const { return counter_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    RollingCounter counter_;
    bool listening_ = false;
};

class MoneySoftFlowIndicator : public engine::Cloneable<MoneySoftFlowIndicator> {
public:
    float updatePeriod = 1;
    engine::Ref<engine::ui::Text> text;

protected:
    void OnEnable() override;

private:
    engine::Routine Refresh();
};

// The completion of the building under construction, as a bar and "42.5%".
class BuildingProgressIndicator : public engine::Cloneable<BuildingProgressIndicator> {
public:
    engine::Ref<engine::ui::Slider> progressBar;      // either a slider
    engine::Ref<Default::SlicedProgressBar> progressFill;  // or a sliced bar (or both)
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> buildingName;
    // The building shown; set by the screen that knows it.
    std::string building;
    // Completion 0 … 1 of the building shown.
    std::function<double()> completeProgress;

    void Show(std::string buildingKey, std::function<double()> progress);
    void UpdateView();
    static std::string PercentText(double progress);

protected:
    void OnCreate() override;
};

class OfflineWarningIndicator : public engine::Cloneable<OfflineWarningIndicator> {
public:
    engine::Ref<engine::SceneObject> offlineImage;
    engine::Ref<engine::ui::Button> button;
    float delaySeconds = 2.5f;

    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    void OnOfflineIncome(const Gameplay::IncomeController::OfflineIncomeInfo& income);
    engine::Routine ShowAfterDelay();
    engine::RoutineHandle pending_;
};

}  // namespace UI::Indicators
