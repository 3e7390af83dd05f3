#pragma once
// The prize wheel's window: the prizes sit around the wheel; once the spin is paid for, a prize is drawn
// by weight, the wheel winds back, spins onto it and the prize wobbles; then the prize's own window
// opens already paid the same way, and the wheel's window closes. While the wheel spins, closing it
// does nothing at all; if the window goes away all the same (a scene change, quitting the game), the
// prize drawn at the start of the spin is applied at once.

#include <random>
#include <string_view>
#include <vector>

#include "ui/modals/boost_modal.h"
#include "ui/roulette/roulette_session.h"

namespace UI::Modals {

// One prize on the wheel.
class RoulettePrize : public engine::Cloneable<RoulettePrize> {
public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> background;  // coloured so that neighbours differ round the wheel
    const Data::Boosts::Roulette::Prize* Prize() const { return prize_; }
    void Init(const Data::Boosts::Roulette::Prize& prize);

private:
    const Data::Boosts::Roulette::Prize* prize_ = nullptr;
};

class BoostRouletteModal : public engine::Cloneable<BoostRouletteModal, BoostModal<BoostRouletteModal, Data::Boosts::Roulette>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.BoostRouletteModal";
    static constexpr std::string_view BoostTypeName = "Data.Boosts.Roulette";

    engine::Ref<engine::SceneObject> prizesPlace;
    engine::Ref<engine::SceneObject> wheel;
    float wheelCenterAngle = 0;
    int spinLoopsCount = 10;
    float spinBackAngle = 15;
    float spinBackDuration = 0.5f;
    float spinDuration = 3;

    static float EaseOut(float t) { return WheelSpin::EaseOut(t); }
    float WheelAngle() const;
    void SetWheelAngle(float degrees);
    bool IsSpinning() const { return session_.BlocksHide(); }
    // The prize the spin was drawn to stop on; -1 before the spin.
    int DrawnPrize() const { return session_.DrawnPrize(); }
    const std::vector<engine::Ref<RoulettePrize>>& Prizes() const { return uiPrizes_; }
    static std::mt19937& Random();

    void SetActivationCause(Cause cause) override;

protected:
    void InitTexts(const Data::Boosts::Roulette& roulette) override;
    bool TryHideAnimated() override { return session_.BlocksHide(); }
    void OnHide() override;
    void OnFrame() override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    void GatherPrizes();

    std::vector<engine::Ref<RoulettePrize>> uiPrizes_;
    bool gathered_ = false;
    RouletteSession session_;
};

}  // namespace UI::Modals
