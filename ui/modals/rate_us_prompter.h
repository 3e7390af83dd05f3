#pragma once
// Asks the player to rate the game after a success on the gameplay screen, when RateUsSchedule says
// so: it hears every finished element (and so every finished landmark) of the progress, counts the
// time played in the stored setting "RateUsModal::PlayTime", and opens the rating request once no
// window is open.

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/modals/rate_us_schedule.h"

namespace Data {
class Element;
class Progress;
}  // namespace Data

namespace UI::Modals {

class RateUsPrompter : public engine::Cloneable<RateUsPrompter> {
public:
    static constexpr std::string_view playTimeKey = "RateUsModal::PlayTime";
    // The play time is stored about this often (and when the game pauses or quits).
    static constexpr double storePeriod = 30;

    const RateUsSchedule& Schedule() const { return schedule_; }
    // Whether any window (a modal, the store's sheet, an advert) covers the gameplay screen.
    static bool IsAnyWindowOpen();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    void Listen();
    void OnStepChanged(const std::string& building, const Data::Element* element, int step);
    bool IsComplete(const std::string& building, const Data::Element* element, int step) const;
    bool IsLandmarkComplete(const std::string& building) const;
    void StorePlayTime();

    RateUsSchedule schedule_{0, false, false};
    engine::Ref<Data::Progress> listened_;
    // Elements known to be finished, so that a finished element counts once.
    std::set<std::pair<std::string, const Data::Element*>> finished_;
    double storeIn_ = storePeriod;
    // Asked once already in this run (a new engine is a new run).
    static bool& AskedThisRun();
};

}  // namespace UI::Modals
