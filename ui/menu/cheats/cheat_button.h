#pragma once
// A button of the developer body: on a click it runs one of the body's operations. The operation is
// chosen with the template, since click listeners are not copied with an object.

#include "engine/component.h"
#include "engine/object.h"

namespace UI::Menu {

class MenuBodyCheats;

class CheatButton : public engine::Cloneable<CheatButton> {
public:
    enum class Action {
        AddSteps,
        GetOfflineIncome,
        AddMoneySoft,
        SubMoneySoft,
        AddMoneyHard,
        SubMoneyHard,
        OwnAllBuildings,
        ResetBoostsAdsCooldown,
    };

    Action action = Action::AddSteps;
    int steps = 10;  // for AddSteps

    // Runs the action on the body this button sits in.
    void Run();

protected:
    void OnCreate() override;
};

}  // namespace UI::Menu
