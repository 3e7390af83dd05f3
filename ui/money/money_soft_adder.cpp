/*
 * Turns one tap into soft money: the combo sets the rate, the income controller the amount, and a
 * sound and coins follow from the tapped point.
 */
#include "ui/money/money_soft_adder.h"
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdio>

#include "economy/income_controller.h"
#include "engine/time.h"
#include "engine/ui/ui_system.h"
#include "ui/money/swarm.h"

namespace UI {

double MoneySoftAdder::Add(glm::vec2 screenPosition) {
    TapCombo::Tap tap = combo.Register(static_cast<float>(engine::Time::SceneTime()));
    Gameplay::IncomeController* income = Gameplay::IncomeController::Instance();
    double amount = income ? income->ApplyIncrementIncome(tap.rate) : 0;
    glm::vec2 screen = engine::Current().Ui().ScreenSize();
    glm::vec2 n = screen.x > 0 && screen.y > 0 ? screenPosition / screen : glm::vec2(0.5f);
    // The pan follows the tap but stays within 0.6: the left edge gives -1, clamped to -0.6, and
    // the middle gives 0.
    engine::Audio::Play("coin", 1, std::clamp(n.x * 2 - 1, -0.6f, 0.6f));
    Swarm* swarm = Swarm::Instance();
    // The income is already applied here, so a missing swarm costs only the visuals.
    if (!swarm) return amount;
    if (tap.opensWindow) {
        char text[32];
        std::snprintf(text, sizeof text, "x%.0f", tap.rate);
        CoinSwarm::Description label{n + glm::vec2(0, 0.03f), amount, false, {0, 0.05f}, 50, 1};
        swarm->SpawnLabel(text, label);
    }
    CoinSwarm::Description coins{n, amount, false, {0, 0.05f}, 0, tap.inWindow ? 1.0f : 0.0f};
    swarm->Spawn(Common::Currency::Soft, coins);
    return amount;
}

}  // namespace UI
