/*
 * Runs the start-up as a routine spread over frames, raising OnLoading as it goes so that the
 * loading screen can follow. Progress data is initialised before the controller stages, which
 * receive it or run after it. The owned buildings then decide the ending: enter an unfinished one,
 * stay on the globe, or take the default building and enter that.
 */
#include "startup/initializer.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "engine/log.h"
#include "startup/loading.h"
#include "data/sync_time.h"
#include "economy/ads_wrapper.h"
#include "services/analytics/analytics.h"
#include "startup/analytics_game_view.h"
#include "ui/widgets/frame_rate_statistics.h"
#include "services/notifications_controller.h"
#include "economy/shop_controller.h"
#include "ui/ui_controller.h"

namespace Gameplay {
namespace {

// What a full bank pays, for the bank reminder; none until the income controller is initialised.
std::optional<double> OfflineIncomeFor(double duration) {
    if (!IncomeController::IsInstanced()) return std::nullopt;
    const IncomeController* income = IncomeController::Instance();
    if (!Common::InitFramework::IsInitialized(income)) return std::nullopt;
    return income->GetIncomeForDuration(duration, true);
}

// The size check must come first, because std::equal reads as many characters from b as a has. The
// casts keep negative char values out of std::tolower, where they are undefined.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Step 0 gives 0, step 1 about 0.24 and step 8 about 0.72. The curve flattens towards 1, so stages
// can be added without the bar filling early.
float Initializer::NormalizeStep(int step) {
    const float s = static_cast<float>(step);
    return std::max(0.0f, s / (s + 3.1415927f));
}

// Repeated calls creep towards the target without passing it: from 0 with step 1, the first gives
// about 0.015 and the second about 0.029. The step stays the same, so a long wait uses up no
// stage.
void Initializer::IncProgressTowards(float& progress, int step) {
    progress += (NormalizeStep(step) - progress) * 0.0625f;
    OnLoading.Raise(progress);
}

// The value comes from the step before it is advanced, so the first call with step 1 shows about
// 0.24 and leaves step at 2.
void Initializer::IncProgress(float& progress, int& step) {
    progress = NormalizeStep(step);
    step += 1;
    OnLoading.Raise(progress);
}

void Initializer::OnFirstFrame() {
    CreateRunLongServices();
    StartRoutine(StartUp());
}

void Initializer::CreateRunLongServices() {
    // Both live for the rest of the run; a return to the globe finds them there.
    Common::FrameRateStatistics::Instance();
    // The view is plugged in before the analytics instance is requested. A later run keeps the
    // existing view, and with it the followers it has collected.
    if (!Utils::Analytics::Game()) Utils::Analytics::UseGame(std::make_shared<AnalyticsGameView>());
    Utils::Analytics::Instance();
}

engine::Routine Initializer::StartUp() {
    int progressStep = 1;
    float progress = 0;
    OnLoading.Raise(0);
    co_await engine::NextFrame();

    engine::Log::Info("Waiting for Balance...");
    while (!Data::Balance::Instance()->IsReady()) {
        IncProgressTowards(progress, progressStep);
        co_await engine::NextFrame();
    }

    engine::Log::Info("Initializing Progress");
    Data::Progress* progressData = Data::Progress::Instance();
    progressData->Init();
    IncProgress(progress, progressStep);
    co_await engine::NextFrame();

    struct Stage {
        const char* message;
        // A plain function pointer suffices because the lambdas capture nothing; the static table
        // thus holds no progress pointer from an earlier run, and each call is handed the current
        // one.
        void (*call)(Data::Progress*);
    };
    // A controller that cannot be instanced has logged why; the start-up goes on without it.
    static const Stage stages[] = {
        {"Initializing BoostsController", [](Data::Progress* p) { if (auto* c = BoostsController::Instance()) c->Init(p); }},
        {"Initializing SyncTime", [](Data::Progress*) { if (auto* c = Common::SyncTime::Instance()) c->Sync(); }},
        {"Initializing IncomeController", [](Data::Progress*) { if (auto* c = IncomeController::Instance()) c->Init(); }},
        {"Initializing UIController", [](Data::Progress*) { if (auto* c = UI::UIController::Instance()) c->Init(); }},
        {"Initializing AdsWrapper", [](Data::Progress*) { if (auto* c = Common::AdsWrapper::Instance()) c->Init(); }},
        {"Initializing ShopController", [](Data::Progress*) { if (auto* c = ShopController::Instance()) c->Init(); }},
        {"Initializing NotificationsController",
         [](Data::Progress*) {
             if (auto* c = Utils::NotificationsController::Instance()) {
                 // Set before Init so that the income callback is already in place when the
                 // controller starts.
                 c->offlineIncomeFor = OfflineIncomeFor;
                 c->Init();
             }
         }},
    };
    for (const Stage& stage : stages) {
        engine::Log::Info(stage.message);
        stage.call(progressData);
        IncProgress(progress, progressStep);
        co_await engine::NextFrame();
    }

    bool ownsDefault = false;
    // A scene switch has been requested by now, so the routine ends without marking the globe
    // initialised.
    if (EnterUnfinishedBuilding(ownsDefault)) co_return;
    if (ownsDefault) {
        // The stages leave the bar at about 0.72; only a value of 1 makes the loading screen hide
        // itself.
        OnLoading.Raise(1);
        Common::SceneSwitch::SetScreenShown(true);
        Common::InitFramework::SetInitialized(this);
        engine::Log::Info("Earth is initialized");
        co_return;
    }
    // Reached when no owned building is unfinished and the default is not among them, as with an
    // empty list. Ownership is recorded before the switch, in slot 0 for both calls.
    Data::Progress::Instance()->OwnBuilding(std::string(defaultBuilding), 0);
    Common::SceneSwitch::ToGameplay(std::string(defaultBuilding), 0);
}

// ownsDefault is only ever set to true, so the caller must pass it in as false. It is meaningful
// only when the result is false, since the search stops at the first unfinished building.
bool Initializer::EnterUnfinishedBuilding(bool& ownsDefault) {
    Data::Progress* progress = Data::Progress::Instance();
    Data::Buildings* catalogue = Data::Buildings::Instance();
    // A copy: loading the next scene may change the owned list under us.
    const std::vector<Data::Progress::OwnedBuildingData> owned = progress->OwnedBuildings();
    for (const auto& building : owned) {
        const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[building.name] : nullptr;
        int required = 0, built = 0;
        if (info) {
            for (const auto& e : info->EditorElements()) {
                required += e.Count();
                built += progress->GetElementStep(building.name, e.Element());
            }
        }
        // Steps are summed over all elements: counts of 10 and 5 with 10 and 3 built give 13 < 15,
        // so the building is entered. One without catalogue data compares 0 with 0 and counts as
        // finished.
        if (built < required) {
            Common::SceneSwitch::ToGameplay(building.name, building.slotId);
            return true;
        }
        if (EqualsIgnoringCase(building.name, defaultBuilding)) ownsDefault = true;
    }
    return false;
}

}  // namespace Gameplay
