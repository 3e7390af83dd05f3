#pragma once
// The base of the rows of a menu body (element rows, upgrade rows): the body and building it belongs
// to, whether it offers an action now (counted by the tab's badge), and the hold-to-repeat routine of
// its buy button.
//
// Holding repeats faster and faster: one purchase at once, then a rate that grows from 3 to 50 per
// second over 10 s and stays there. A purchase that fails (not enough money) starts the ramp again.
// While the routine runs the row keeps the menu busy; it gives the busy count back only if it took it,
// so a release signal from a button that merely turned disabled ends nothing of another row's hold.

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Gameplay {
class Building;
}

namespace UI::Menu {

class Menu;
class MenuBody;

class MenuBodyRow : public engine::Component {
public:
    static constexpr double repeatsPerSecondMin = 3.0;
    static constexpr double repeatsPerSecondMax = 50.0;
    static constexpr double repeatsAcceleration = 4.7;  // per second, per second
    static constexpr double repeatsSaturateTime = 10.0;

    // Takes the number of repeats due now; answers whether they succeeded.
    using RepeatFunction = std::function<bool(int)>;

    MenuBody* GetMenuBody() const;
    Menu* GetMenu() const;
    Gameplay::Building* CurrentBuilding() const;
    bool Interactable() const { return interactable_; }

    void Init(MenuBody& body, Gameplay::Building* building);
    // With a function: repeats it while held and keeps the menu busy. Without: stops repeating.
    void SetRepeat(RepeatFunction repeat);
    bool IsRepeating() const { return static_cast<bool>(repeatRoutine_); }
    // Whether this row holds one of the menu's busy causes now.
    bool HoldsUIBusy() const { return holdsUIBusy_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

    bool interactable_ = false;

private:
    engine::Routine RepeatRoutine(RepeatFunction repeat);
    void ReleaseBusy();

    engine::Ref<MenuBody> menuBody_;
    engine::Ref<Gameplay::Building> currentBuilding_;
    engine::Ref<Menu> busyMenu_;  // the menu this row made busy
    engine::RoutineHandle repeatRoutine_;
    bool holdsUIBusy_ = false;
};

}  // namespace UI::Menu
