#pragma once
// The developer body: buttons that change the game directly, for trying things out. It adds steps to
// the building, opens the offline-income window as after a full bank period, multiplies or divides
// money by ten, takes every building of the catalogue and ends every boost's advert cooldown. Its tab
// exists only in developer mode.

#include <string>

#include "data/balance.h"
#include "data/currency.h"
#include "engine/object.h"
#include "ui/menu/menu_body.h"

namespace UI::Menu {

class MenuBodyCheats : public engine::Cloneable<MenuBodyCheats, MenuBody> {
public:
    // The building under construction, or empty.
    const std::string& BuildingName() const;
    const Data::Balance::BuildingBalance& BuildingBalance() const;

    // Its buttons are part of the template: nothing to refill.
    void Refill(Gameplay::Building*) override {}

    void AddSteps(int count);
    void GetOfflineIncome();
    void AddMoneySoft() { AddMoney(Common::Currency::Soft); }
    void AddMoneyHard() { AddMoney(Common::Currency::Hard); }
    void AddMoney(Common::Currency currency);
    void SubMoneySoft() { SubMoney(Common::Currency::Soft); }
    void SubMoneyHard() { SubMoney(Common::Currency::Hard); }
    void SubMoney(Common::Currency currency);
    void OwnAllBuildings();
    void ResetBoostsAdsCooldown();
};

}  // namespace UI::Menu
