// The two full-screen pages of the tutorial: the goal of the game, and how the game goes round.

#include <memory>

#include "ui/menu/menu.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/scenario_support.h"
#include "ui/tutorial/tutorial.h"

namespace UI::Tutorial {
namespace {

// A page shown by a scenario. The flag is shared with the page's action, which may run after the
// scenario has ended. Waits capture the page by reference: a value caught in a co_await's temporary
// must not own anything (the compiler may destroy such temporaries twice).
struct OpenPage {
    std::shared_ptr<bool> open = std::make_shared<bool>(true);
    engine::Ref<Modals::TutorialModal> page;

    explicit OpenPage(std::string_view id) : page(Modals::TutorialModal::Show(id, [flag = open] { *flag = false; })) {}
    bool IsOpen() const { return *open && page; }
};

}  // namespace

std::vector<engine::SceneObject*> Tutorial::GameGoal::BotherObjects() const { return FindAll(Paths::distractions); }

engine::Routine Tutorial::GameGoal::Routine() {
    const OpenPage page("GameGoal");
    SetMenuPreset(0);
    AllowInterstitials(false);
    co_await engine::WaitWhile([&page] { return page.IsOpen(); });
}

std::vector<engine::SceneObject*> Tutorial::GameLoop::BotherObjects() const {
    return TheTutorial().howToBuildMore.BotherObjects();
}

bool Tutorial::GameLoop::IsStartable() const {
    return TheTutorial().howToBuildMore.IsFinalized() && TheTutorial().howToEarn.IsFinalized();
}

engine::Routine Tutorial::GameLoop::Routine() {
    // Not in the middle of a purchase: the page would cut the hold short.
    const engine::Ref<Menu::Menu> menu = GameMenu();
    co_await engine::WaitWhile([&menu] { return menu && menu->IsUIBusy(); });
    const OpenPage page("GameLoop");
    co_await engine::WaitWhile([&page] { return page.IsOpen(); });
}

}  // namespace UI::Tutorial
