/*
 * Lays the prizes out on the wheel, turns it once the boost is activated and hands the drawn prize
 * over. InitTexts fills the widgets and gives the session its settings, callbacks and start angle,
 * so it has to run before SetActivationCause starts the session. From then on OnFrame advances the
 * session and copies its angle and prize scale to the scene. As long as the session blocks hiding,
 * OnHide delivers nothing, and the session closes the window through its own callback.
 */
#include "ui/modals/boost_roulette_modal.h"

#include <glm/gtc/quaternion.hpp>

#include "ui/roulette/roulette_prizes.h"

namespace UI::Modals {

// Keeps only the address of the prize, so the roulette's prize list must outlive the widget.
// Without a boost, icon or text to show, the widget keeps what its template had.
void RoulettePrize::Init(const Data::Boosts::Roulette::Prize& prize) {
    prize_ = &prize;
    const Data::Boosts::Boost* boost = prize.GetBoost();
    if (boost && icon.Get()) Common::UI::BoostIcons::Apply(*icon, boost->Icon());
    if (auto shown = RoulettePrizes::Text(boost)) Common::UI::SetTextIf(text, *shown);
}

std::mt19937& BoostRouletteModal::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Read back from the rotation, so whole turns are lost: after SetWheelAngle(370) this gives about
// 10. OnFrame therefore takes its angle from the session instead.
float BoostRouletteModal::WheelAngle() const {
    if (!wheel.Get()) return 0;
    return glm::degrees(glm::eulerAngles(wheel->LocalRotation()).z);
}

void BoostRouletteModal::SetWheelAngle(float degrees) {
    if (wheel.Get()) wheel->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// InitTexts runs a second time when an unavailable boost becomes available; the flag keeps the
// same widgets from being added twice.
void BoostRouletteModal::GatherPrizes() {
    if (gathered_) return;
    gathered_ = true;
    if (!prizesPlace.Get()) return;
    for (size_t i = 0; i < prizesPlace->ChildCount(); ++i)
        if (auto* prize = prizesPlace->Child(i)->GetComponent<RoulettePrize>()) uiPrizes_.emplace_back(prize);
}

void BoostRouletteModal::InitTexts(const Data::Boosts::Roulette& roulette) {
    Common::UI::SetTextIf(title, roulette.ModalTitle());
    Common::UI::SetTextIf(hint, roulette.ModalHint());
    Common::UI::SetTextIf(body, roulette.ModalBody());
    GatherPrizes();
    const auto& prizes = roulette.Prizes();
    const int n = static_cast<int>(prizes.size());
    // More prizes than widgets: copies of the first widget fill up.
    while (!uiPrizes_.empty() && uiPrizes_.front().Get() && static_cast<int>(uiPrizes_.size()) < n) {
        engine::SceneObject& first = uiPrizes_.front()->Owner();
        engine::SceneObject* copy = engine::Current().Instantiate(first, first.Parent());
        auto* prize = copy ? copy->GetComponent<RoulettePrize>() : nullptr;
        // Without this the list would stop growing and the loop would never end.
        if (!prize) break;
        uiPrizes_.emplace_back(prize);
    }
    for (int i = 0; i < n && i < static_cast<int>(uiPrizes_.size()); ++i) {
        RoulettePrize* widget = uiPrizes_[static_cast<size_t>(i)].Get();
        if (!widget) continue;
        widget->Init(prizes[static_cast<size_t>(i)]);
        // Neighbours never share a colour, whatever the number of prizes.
        static const engine::Color sliceColors[] = {engine::Color::Rgb(255, 120, 96), engine::Color::Rgb(92, 170, 250),
                                                    engine::Color::Rgb(120, 200, 110)};
        // Colours repeat every three slices. With 7 prizes the last one, i = 6, would get colour 0
        // like the first slice beside it, so it takes colour 1; its other neighbour, i = 5, has
        // colour 2.
        if (auto* background = widget->background.Get())
            background->color = sliceColors[n % 3 == 1 && i == n - 1 && n > 1 ? 1 : i % 3];
        float angle = WheelSpin::PrizeAngle(i, n, wheelCenterAngle);
        widget->Owner().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    }
    std::uniform_int_distribution<int> start(-180, 179);
    float startAngle = static_cast<float>(start(Random()));
    SetWheelAngle(startAngle);

    session_.spin.spinLoopsCount = spinLoopsCount;
    session_.spin.spinBackAngle = spinBackAngle;
    session_.spin.spinBackDuration = spinBackDuration;
    session_.spin.spinDuration = spinDuration;
    session_.drawPrize = [&roulette] { return RoulettePrizes::Roll(roulette, Random()); };
    // The cause is read when the prize is handed over, not here, because the wheel may not be paid
    // for yet.
    session_.onPrize = [this, &roulette](int prize) {
        const Data::Boosts::Boost* won = roulette.Prizes()[static_cast<size_t>(prize)].GetBoost();
        if (won) Gameplay::BoostsController::Interact(*won, ActivationCause());
    };
    // Used when the window goes away in mid-spin: activates the prize directly instead of going
    // through Interact.
    session_.onPrizeAtOnce = [this, &roulette](int prize) {
        const Data::Boosts::Boost* won = roulette.Prizes()[static_cast<size_t>(prize)].GetBoost();
        // Never makes a controller while the game shuts down.
        if (won && Gameplay::BoostsController::IsInstanced())
            Gameplay::BoostsController::Instance()->Activate(*won, ActivationCause());
    };
    session_.requestHide = [this] { Hide(); };
    // The session gets the same start angle as the wheel, so the first frame of the spin does not
    // jump.
    session_.LayOut(n, startAngle);
}

void BoostRouletteModal::SetActivationCause(Cause cause) {
    BoostModal::SetActivationCause(cause);
    // Asks for the state rather than for a change: a window opened already paid has its cause
    // before this call and must still spin.
    if (IsActivated()) session_.OnActivated();
    // Nothing to press while the wheel turns.
    const bool spinning = session_.BlocksHide();
    // Has to follow the base call, which shows the claim button as soon as the boost is activated.
    if (spinning) {
        Common::UI::SetShownIf(claim, false);
        Common::UI::SetShownIf(closeButton, false);
    }
}

void BoostRouletteModal::OnHide() {
    // Closing during the spin changes nothing: the spin's own end closes the window and delivers.
    if (session_.BlocksHide()) return;
    BoostModal::OnHide();
}

// The prize first, then the wheel's own use, as at the end of a spin.
void BoostRouletteModal::OnAppQuit() {
    session_.Abandon();
    BoostModal::OnAppQuit();
}

void BoostRouletteModal::OnDestroy() {
    session_.Abandon();
    BoostModal::OnDestroy();
}

void BoostRouletteModal::OnFrame() {
    if (!session_.BlocksHide()) return;
    session_.Advance(static_cast<float>(engine::Time::FrameTime()));
    SetWheelAngle(session_.WheelAngle());
    int prize = session_.spin.Prize();
    // There can be fewer widgets than prizes when no widget could be copied, so the index is
    // checked against the widgets.
    if (prize >= 0 && prize < static_cast<int>(uiPrizes_.size()))
        if (RoulettePrize* widget = uiPrizes_[static_cast<size_t>(prize)].Get()) {
            float s = session_.spin.PrizeScale();
            widget->Owner().SetLocalScale({s, s, 1});
        }
}

}  // namespace UI::Modals
