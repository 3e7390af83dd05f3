/*
 * Turns a click into one call on the cheats body found among the button's parents, chosen by the
 * action field; the button itself changes no game data.
 */
#include "ui/menu/cheats/cheat_button.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "ui/menu/cheats/menu_body_cheats.h"

namespace UI::Menu {

void CheatButton::OnCreate() {
    if (auto* button = Owner().GetComponent<engine::ui::Button>()) button->OnClick.Add(this, [this] { Run(); });
}

void CheatButton::Run() {
    // Looked up on each run, so a button moved under another body acts on that one; with no body
    // the click does nothing.
    MenuBodyCheats* body = Owner().GetComponentInParent<MenuBodyCheats>();
    if (!body) return;
    switch (action) {
    case Action::AddSteps: body->AddSteps(steps); break;
    case Action::GetOfflineIncome: body->GetOfflineIncome(); break;
    case Action::AddMoneySoft: body->AddMoneySoft(); break;
    case Action::SubMoneySoft: body->SubMoneySoft(); break;
    case Action::AddMoneyHard: body->AddMoneyHard(); break;
    case Action::SubMoneyHard: body->SubMoneyHard(); break;
    case Action::OwnAllBuildings: body->OwnAllBuildings(); break;
    case Action::ResetBoostsAdsCooldown: body->ResetBoostsAdsCooldown(); break;
    }
}

}  // namespace UI::Menu
