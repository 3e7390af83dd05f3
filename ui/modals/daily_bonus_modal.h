#pragma once
// The window of the day's bonus: a row of seven days with the gems each pays, the days already come in a
// row ticked off and today's lit up, and one button that takes the gems and spins the prize wheel for
// free. Closing it any other way (a scene change, quitting) takes nothing: the offer waits for the next
// visit the same day.

#include <string_view>
#include <vector>

#include "economy/daily_bonus.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class DailyBonusModal : public engine::Cloneable<DailyBonusModal, Modal<DailyBonusModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.DailyBonusModal";

    // One per day of the row, the first day first.
    struct DayTile {
        engine::Ref<engine::ui::Image> face;
        engine::Ref<engine::ui::Text> day;
        engine::Ref<engine::ui::Text> gems;
        engine::Ref<engine::SceneObject> tick;
    };
    std::vector<DayTile> days;
    engine::Ref<engine::ui::Text> streakText;
    engine::Ref<engine::ui::Button> collectButton;

    // Opens the window for the offer, unless one is open already (then that one).
    static DailyBonusModal* Show(const Gameplay::DailyBonus::Offer& offer);
    static DailyBonusModal* Current();

    const Gameplay::DailyBonus::Offer& Offer() const { return offer; }
    // Takes the gems (once), closes, and spins the wheel for free.
    void Collect();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowOffer();

    Gameplay::DailyBonus::Offer offer;
    bool collected = false;
};

}  // namespace UI::Modals
