/*
 * Feeds the money labels, the completion bar and the offline sign from the progress data and the
 * income controller. Balance, building steps and offline income arrive through events, while the
 * income rate is polled by a routine. The balance listener only moves a counter's target, and the
 * frame update then steps the counter and rewrites the label. Completion is pulled through a
 * callback handed to Show, so a step event merely triggers a fresh calculation.
 */
#include "ui/indicators/money_indicators.h"

#include <cstdio>

#include "data/progress.h"
#include "engine/time.h"
#include "framework/extensions.h"
#include "framework/init_framework.h"
#include "framework/localizator.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/widgets/ui_texts.h"

namespace UI::Indicators {

void MoneyIndicator::OnCreate() {
    counter_ = RollingCounter(currency == Common::Currency::Hard ? RollingCounter::Style::Hard : RollingCounter::Style::Soft);
    Common::InitFramework::AfterInit<Data::Progress>(this, [this] {
        Data::Progress* progress = Data::Progress::Instance();
        counter_.Reset(progress->GetMoney(currency));
        Common::UI::SetTextIf(text, counter_.Text());
        // If this callback runs again, the counter is reset to the current balance but no second
        // listener is added.
        if (listening_) return;
        listening_ = true;
        progress->OnMoneyChanged.Add(this, [this](Common::Currency changed, double amount) {
            if (changed == currency) counter_.SetTarget(amount);
        });
    });
}

void MoneyIndicator::OnFrame() {
    if (counter_.Step(static_cast<float>(engine::Time::FrameTime()))) Common::UI::SetTextIf(text, counter_.Text());
}

void MoneySoftFlowIndicator::OnEnable() {
    StartRoutine(Refresh());
}

engine::Routine MoneySoftFlowIndicator::Refresh() {
    // The loop below dereferences the controller unchecked, so it must exist and be initialized
    // first.
    co_await engine::WaitUntil([] {
        return Gameplay::IncomeController::IsInstanced() &&
               Common::InitFramework::IsInitialized(Gameplay::IncomeController::Instance());
    });
    while (true) {
        double perSecond = Gameplay::IncomeController::Instance()->GetIncomeForDuration(1, false);
        Common::UI::SetTextIf(text, Common::Extensions::ToPostfixNotationPerSecond(perSecond, true));
        // A zero or negative period falls back to one second; the period is read again on each
        // pass.
        co_await engine::WaitSeconds(updatePeriod > 0 ? updatePeriod : 1);
    }
}

std::string BuildingProgressIndicator::PercentText(double progress) {
    char buffer[32];
    // Rounds to one decimal: 0.425 gives "42.5%", and 0.9996 already reads "100.0%".
    std::snprintf(buffer, sizeof buffer, "%.1f%%", progress * 100);
    return buffer;
}

void BuildingProgressIndicator::Show(std::string buildingKey, std::function<double()> progress) {
    // The key must be the one step events carry, since the listener in OnCreate compares against
    // it; the label gets the localized form.
    building = std::move(buildingKey);
    completeProgress = std::move(progress);
    Common::UI::SetTextIf(buildingName, Movrelle::Localizator::ToLocalized(building));
    UpdateView();
}

void BuildingProgressIndicator::UpdateView() {
    double progress = completeProgress ? completeProgress() : 0;
    if (auto* bar = progressBar.Get()) bar->SetNormalizedValue(static_cast<float>(progress));
    if (auto* fill = progressFill.Get()) fill->SetFillAmount(static_cast<float>(progress));
    Common::UI::SetTextIf(progressText, PercentText(progress));
}

void BuildingProgressIndicator::OnCreate() {
    if (Data::Progress* progress = Data::Progress::Instance())
        progress->OnElementStepChanged.Add(this, [this](const std::string& name, const Data::Element*, int) {
            if (name == building) UpdateView();
        });
}

bool OfflineWarningIndicator::IsShown() const {
    return offlineImage.Get() && offlineImage->ActiveSelf();
}

void OfflineWarningIndicator::OnCreate() {
    Common::UI::SetShownIf(offlineImage, false);
    if (auto* b = button.Get()) b->OnClick.Add(this, [] { Modals::BonusOfflineIncomeModal::Show(); });
    if (Gameplay::IncomeController* income = Gameplay::IncomeController::Instance())
        income->OnOfflineIncomeChanged.Add(this, [this](const auto& info) { OnOfflineIncome(info); });
}

void OfflineWarningIndicator::OnOfflineIncome(const Gameplay::IncomeController::OfflineIncomeInfo& income) {
    // Each report cancels the running delay, so with 2.5 seconds, reports at 0 and 1 show the sign
    // at 3.5, and a verified one in between keeps it hidden.
    pending_.Stop();
    // Having no offline income counts as online too, as nothing is waiting.
    bool online = income.IsVerified || !income.IsAny();
    if (online) {
        Common::UI::SetShownIf(offlineImage, false);
    } else if (IsActiveAndEnabled()) {
        pending_ = StartRoutine(ShowAfterDelay());
    }
}

engine::Routine OfflineWarningIndicator::ShowAfterDelay() {
    co_await engine::WaitSeconds(delaySeconds);
    Common::UI::SetShownIf(offlineImage, true);
}

}  // namespace UI::Indicators
