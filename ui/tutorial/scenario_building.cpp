// Building: hold a buy button, then build a number of steps. Both talk through the bubble over the
// element body, whose minimised panel shows the first element that is not complete yet.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"
#include "framework/extensions.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"
#include "framework/localizator.h"
#include "ui/holdable_button.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/tutorial/progress_bubble.h"
#include "ui/tutorial/scenario_support.h"
#include "ui/tutorial/tutorial.h"

namespace UI::Tutorial {
namespace {

using BestRow = Menu::MenuBodyElements::BestRow;

// The bubble hangs from the body's top-right corner, its tail just above the shown row's buy button,
// so it never covers the button it talks about.
constexpr glm::vec2 bubbleAnchor{1, 1};
constexpr glm::vec2 bubblePosition{-175, 22};

ProgressBubble* BubbleOver(Menu::MenuBodyElements& body, const std::string& templatePath) {
    ProgressBubble* bubble = ProgressBubble::Create(templatePath, body.Owner());
    if (!bubble) return nullptr;
    auto& rect = engine::ui::RectTransform::Of(bubble->Owner());
    rect.SetAnchors(bubbleAnchor, bubbleAnchor);
    rect.SetAnchoredPosition(bubblePosition);
    return bubble;
}

// Only what changes: a new layout of the minimised panel hides and shows its row again, which lets go
// of a button the player may be holding just then (building more right after learning to hold).
void ShowFirstUncomplete(Menu::MenuBodyElements& body) {
    SetMenuPreset(0);
    if (body.BestRowBehaviour() != BestRow::FirstUncomplete) body.SetBestRowBehaviour(BestRow::FirstUncomplete);
}

std::string Replaced(std::string text, std::string_view token, const std::string& with) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

// Which of the body's hold buttons are held, and since when (unscaled time) one of them is. Only a
// release of a press it saw counts: a button that turns disabled also reports "not held".
struct Holds {
    std::vector<engine::ObjectRegistry::Id> pressed;
    double since = std::numeric_limits<double>::infinity();

    void On(engine::ObjectRegistry::Id button, bool held) {
        auto it = std::find(pressed.begin(), pressed.end(), button);
        const bool known = it != pressed.end();
        if (held) {
            if (known) return;
            pressed.push_back(button);
            if (pressed.size() == 1) since = engine::Time::UnscaledTime();
            return;
        }
        if (!known) return;
        pressed.erase(it);
        if (pressed.empty()) since = std::numeric_limits<double>::infinity();
    }
    // 0 … 1 over the first second of a hold; 0 while nothing is held.
    float Ramp() const { return static_cast<float>(std::clamp(engine::Time::UnscaledTime() - since, 0.0, 1.0)); }
};

}  // namespace

std::vector<engine::SceneObject*> Tutorial::HowToBuild::BotherObjects() const { return TheTutorial().gameGoal.BotherObjects(); }

bool Tutorial::HowToBuild::IsStartable() const { return TheTutorial().gameGoal.IsFinalized(); }

engine::Routine Tutorial::HowToBuild::Routine() {
    Tutorial& tutorial = TheTutorial();
    Menu::MenuBodyElements* body = ElementBody();
    if (!body) co_return;
    ShowFirstUncomplete(*body);
    ShownHint<ProgressBubble> bubble(BubbleOver(*body, tutorial.progressBubble));
    if (!bubble) co_return;
    bubble->Init("Tutorial_HowToBuild");

    Holds holds;
    Listening listening(&tutorial);
    std::vector<Common::UI::HoldableButton*> buttons;
    body->Owner().GetComponentsInChildren(buttons, true);
    for (Common::UI::HoldableButton* button : buttons) {
        const engine::ObjectRegistry::Id id = button->Id();
        listening.Add(button, button->OnHold, [&holds, id](bool held) { holds.On(id, held); });
    }
    // Holding ramps the filling up over the first second; a steady hold fills the bubble in ~4.7 s.
    while (bubble && !bubble->IsFinished()) {
        const float ramp = holds.Ramp();
        bubble->AddProgress(ramp * ramp * static_cast<float>(engine::Time::FrameTime()) * fillSpeed);
        co_await engine::NextFrame();
    }
}

std::vector<engine::SceneObject*> Tutorial::HowToBuildMore::BotherObjects() const {
    return TheTutorial().howToBuild.BotherObjects();
}

bool Tutorial::HowToBuildMore::IsStartable() const { return TheTutorial().howToBuild.IsFinalized(); }

engine::Routine Tutorial::HowToBuildMore::Routine() {
    Tutorial& tutorial = TheTutorial();
    const engine::Ref<Menu::MenuBodyElements> body = ElementBody();
    const engine::Ref<Gameplay::Building> building =
        Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance()->CurrentBuilding() : nullptr;
    if (!body || !building) co_return;
    ShowFirstUncomplete(*body);
    ShownHint<ProgressBubble> bubble(BubbleOver(*body, tutorial.progressBubble));
    const std::string pattern = Common::Extensions::FirstCapitalized(Movrelle::Localizator::ToLocalized("Tutorial_HowToBuildMore"));
    if (bubble) bubble->SetMessage(Replaced(pattern, "{0}", std::to_string(stepsCount)));
    while (building) {
        // A count of nothing is reached at once.
        const float done = stepsCount > 0 ? static_cast<float>(building->Step()) / static_cast<float>(stepsCount) : 1.0f;
        if (!bubble) {
            if (done >= 1) break;
        } else {
            bubble->SetProgress(done);
            if (bubble->IsFinished()) break;
        }
        co_await engine::NextFrame();
    }
    if (!building) co_return;  // the screen went away: the tutorial starts this again
    bubble.Dispose();
    if (body) body->SetBestRowBehaviour(BestRow::FirstCheapestOrUnrewarded);
    SetMenuPreset(1);
}

}  // namespace UI::Tutorial
