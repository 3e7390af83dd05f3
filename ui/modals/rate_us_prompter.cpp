/*
 * Turns newly finished building elements into at most one rating request per run. Listen
 * subscribes to the progress, OnStepChanged passes each new success to the schedule, and OnFrame
 * advances the schedule and opens the request when it says so. The schedule also counts the play
 * time, which is read from the settings on creation and written back at intervals, on pause, on
 * quit and on destruction.
 */
#include "ui/modals/rate_us_prompter.h"

#include <algorithm>
#include <climits>

#include "data/buildings.h"
#include "data/building_info.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "ui/modals/modal_order.h"
#include "ui/modals/rate_us_modal.h"

namespace UI::Modals {
namespace {

// An unknown building or element gives 0, which IsComplete takes as not finished.
int ElementCount(const std::string& building, const Data::Element* element) {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[building] : nullptr;
    const auto* entry = info ? (*info)[element] : nullptr;
    return entry ? entry->Count() : 0;
}

}  // namespace

// Held outside the instance, so a prompter created again in the same run still knows that the
// request was made.
bool& RateUsPrompter::AskedThisRun() { return engine::FreshStatic<RateUsPrompter, bool>(); }

bool RateUsPrompter::IsAnyWindowOpen() {
    // Every window draws on a canvas of its own above the game's layers.
    for (engine::ui::Canvas* canvas : engine::Current().Ui().DrawRoots())
        if (canvas->SortingOrder() > ModalOrder::baseOrder) return true;
    return false;
}

void RateUsPrompter::OnCreate() {
    const engine::Settings& settings = engine::Current().GetSettings();
    schedule_ = RateUsSchedule(settings.GetInt(playTimeKey, 0), RateUsModal::IsRated(), AskedThisRun());
    Listen();
}

// The progress is up a few frames after the gameplay screen's objects exist.
void RateUsPrompter::Listen() {
    if (!Data::Progress::IsInstanced()) return;
    Data::Progress* progress = Data::Progress::Instance();
    // Listen runs every frame; this keeps it from subscribing twice to the same progress.
    if (listened_.Get() == progress) return;
    listened_ = progress;
    finished_.clear();
    // Elements finished before this point are recorded without telling the schedule, so a later
    // step event for one of them is not mistaken for a new success.
    for (const auto& owned : progress->OwnedBuildings())
        for (const Data::Element* element : progress->GetElements(owned.name))
            if (IsComplete(owned.name, element, progress->GetElementStep(owned.name, element)))
                finished_.emplace(owned.name, element);
    progress->OnElementStepChanged.Add(this, [this](const std::string& building, const Data::Element* element, int step) {
        OnStepChanged(building, element, step);
    });
}

bool RateUsPrompter::IsComplete(const std::string& building, const Data::Element* element, int step) const {
    const int count = ElementCount(building, element);
    // With a count of 3, step 2 is unfinished and step 3 is finished. The test for a positive
    // count keeps an element without steps from being complete at step 0.
    return count > 0 && step >= count;
}

bool RateUsPrompter::IsLandmarkComplete(const std::string& building) const {
    const Data::Progress* progress = listened_.Get();
    if (!progress) return false;
    for (const Data::Element* element : progress->GetElements(building))
        if (!IsComplete(building, element, progress->GetElementStep(building, element))) return false;
    return true;
}

void RateUsPrompter::OnStepChanged(const std::string& building, const Data::Element* element, int step) {
    // The order matters: an unfinished element must not enter the set, or its real completion
    // would later look like a repeat.
    if (!IsComplete(building, element, step) || !finished_.emplace(building, element).second) return;
    schedule_.OnSuccess(IsLandmarkComplete(building));
}

void RateUsPrompter::OnFrame() {
    Listen();
    const double dt = engine::Time::UnscaledFrameTime();
    // The windows are looked at only while a request waits.
    if (schedule_.Advance(dt, schedule_.IsDue() && IsAnyWindowOpen())) {
        AskedThisRun() = true;
        RateUsModal::Show();
    }
    storeIn_ -= dt;
    if (storeIn_ <= 0) StorePlayTime();
}

void RateUsPrompter::StorePlayTime() {
    storeIn_ = storePeriod;
    // The value is capped before the cast because converting a double beyond the int range is
    // undefined. Fractions are dropped, so 90.7 is stored as 90.
    const int seconds = static_cast<int>(std::min(schedule_.PlaySeconds(), static_cast<double>(INT_MAX)));
    engine::Settings& settings = engine::Current().GetSettings();
    if (settings.GetInt(playTimeKey, 0) != seconds) settings.SetInt(playTimeKey, seconds);
}

void RateUsPrompter::OnAppPause(bool paused) {
    if (paused) StorePlayTime();
}

void RateUsPrompter::OnAppQuit() { StorePlayTime(); }

// Without this, the time played since the last periodic write would be lost with the component.
void RateUsPrompter::OnDestroy() { StorePlayTime(); }

}  // namespace UI::Modals
