#include "ui/daily_bonus_offer.h"

#include "data/progress.h"
#include "economy/daily_bonus.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "framework/init_framework.h"
#include "framework/scene_switch.h"
#include "ui/modals/daily_bonus_modal.h"
#include "ui/modals/modal_order.h"
#include "ui/tutorial/tutorial.h"

namespace UI {

bool DailyBonusOffer::Check() {
    if (!Common::SceneSwitch::IsScreenShown() || Modals::DailyBonusModal::Current()) return false;
    if (Modals::ModalOrder::OpenCount() > 0) return false;  // another window first
    // A new player's first minutes belong to the tutorial, which hides the wheel the bonus spins and
    // leads from window to window: the day's bonus waits until it is over (or gone with its landmark).
    if (Tutorial::Tutorial::Instance() && !Tutorial::Tutorial::AllFinished(engine::Current().GetSettings())) return false;
    const Data::Progress* progress = Data::Progress::Instance();
    if (!progress || !Common::InitFramework::IsInitialized(progress)) return false;
    const auto offer = Gameplay::DailyBonus::Due();
    return offer && Modals::DailyBonusModal::Show(*offer);
}

void DailyBonusOffer::OnFrame() {
    const double now = engine::Time::UnscaledTime();
    if (now < nextCheck) return;
    nextCheck = now + checkSeconds;
    Check();
}

}  // namespace UI
