/*
 * Shows the day's bonus and pays it out when the player collects. Show fills the row from the
 * offer and records the window in a shared slot, which Current reads and OnDestroy empties.
 * Collect claims the offer, hides the window and then, if the offer includes a spin, passes the
 * roulette to the boosts controller.
 */
#include "ui/modals/daily_bonus_modal.h"

#include <algorithm>

#include "economy/boost_kinds.h"
#include "economy/boosts_controller.h"
#include "engine/fresh_static.h"
#include "framework/localizator.h"
#include "framework/text_format.h"
#include "ui/widgets/ui_texts.h"

namespace UI::Modals {
namespace {

engine::Ref<DailyBonusModal>& Open() {
    struct Tag {};
    return engine::FreshStatic<Tag, engine::Ref<DailyBonusModal>>();
}

const engine::Color pastDay = engine::Color::Rgb(214, 234, 206);
const engine::Color today = engine::Color::Rgb(255, 206, 84);
const engine::Color laterDay = engine::Color::Rgb(238, 232, 220);

}  // namespace

DailyBonusModal* DailyBonusModal::Current() { return Open().Get(); }

DailyBonusModal* DailyBonusModal::Show(const Gameplay::DailyBonus::Offer& offer) {
    // The new offer is ignored here; the open window keeps the one it was shown with.
    if (DailyBonusModal* open = Current()) return open;
    DailyBonusModal* modal = Instantiate();
    if (!modal) return nullptr;
    modal->offer = offer;
    modal->ShowOffer();
    Open() = modal;
    return modal;
}

void DailyBonusModal::OnCreate() {
    Modal::OnCreate();
    if (auto* b = collectButton.Get()) b->OnClick.Add(this, [this] { Collect(); });
}

void DailyBonusModal::OnDestroy() {
    // Only the recorded window empties the slot, so destroying another instance does not lose it.
    if (Open().Get() == this) Open() = nullptr;
    Modal::OnDestroy();
}

void DailyBonusModal::ShowOffer() {
    // The seven days of the row; from the eighth day on, the row shows days 2 to 8 with today last.
    const int count = static_cast<int>(days.size());
    // With seven tiles, streak 3 gives max(1, -3) = 1 and the row shows days 1 to 7; streak 10
    // gives 4 and the row shows days 4 to 10.
    const int first = std::max(1, offer.streak - count + 1);
    for (int i = 0; i < count; ++i) {
        const int day = first + i;
        DayTile& tile = days[static_cast<size_t>(i)];
        Common::UI::SetTextIf(tile.day, Common::FormatText(Movrelle::Localizator::ToLocalized("DailyBonus_Day"), std::to_string(day)));
        Common::UI::SetTextIf(tile.gems, std::to_string(Gameplay::DailyBonus::GemsForStreak(day)));
        if (engine::ui::Image* face = tile.face.Get()) face->color = day < offer.streak ? pastDay : day == offer.streak ? today : laterDay;
        if (engine::SceneObject* tick = tile.tick.Get()) tick->SetActive(day < offer.streak);
    }
    Common::UI::SetTextIf(streakText,
                          Common::FormatText(Movrelle::Localizator::ToLocalized("DailyBonus_Streak"), std::to_string(offer.streak)));
}

void DailyBonusModal::Collect() {
    if (collected) return;
    // Set before the claim, so a second press cannot claim again. It stays set if the claim fails,
    // and the window closes without a spin.
    collected = true;
    const bool paid = Gameplay::DailyBonus::Claim(offer);
    Hide();
    if (!paid || !offer.freeSpin || !Gameplay::BoostsController::IsInstanced()) return;
    const Data::Boosts::Roulette* wheel = nullptr;
    if (Gameplay::BoostsController::Instance()->TryGet("Roulette", wheel))
        Gameplay::BoostsController::Interact(*wheel, Gameplay::BoostsController::ActivationCause::Free);
}

}  // namespace UI::Modals
