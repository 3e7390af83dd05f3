// Earning by tapping the building, and buying the first upgrades.

#include "data/progress.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/gameplay_view.h"
#include "ui/menu/upgrades/menu_body_row_upgrade.h"
#include "ui/tutorial/pointer_hint.h"
#include "ui/tutorial/scenario_support.h"
#include "ui/tutorial/tutorial.h"

namespace UI::Tutorial {
namespace {

// The fingertip rests a little below the middle of the building's view, where the landmark stands.
constexpr glm::vec2 viewTip{0.5f, 0.4f};

PointerHint* TapHint(const Tutorial& tutorial, engine::SceneObject* target, float turn = 0) {
    if (!target) return nullptr;
    PointerHint* hint = PointerHint::Create(tutorial.pointerTemplate, *target, turn);
    if (hint) hint->ShowTap();
    return hint;
}

}  // namespace

bool Tutorial::HowToEarn::IsStartable() const {
    const Data::Progress* progress = Data::Progress::Instance();
    return progress && progress->GetMoney(Common::Currency::Soft) < moneySoftThreshold;
}

engine::Routine Tutorial::HowToEarn::Routine() {
    Tutorial& tutorial = TheTutorial();
    co_await engine::WaitUntil(GameplayReady);
    co_await engine::WaitSeconds(1);
    GameplayView* view = FindComponent<GameplayView>(Paths::gameplayView);
    if (!view) co_return;
    // The hand hangs from the view's screen, above the menu; it goes where the view's area is on the
    // screen (the view's own object may have no rectangle).
    ShownHint<PointerHint> hint(TapHint(tutorial, &view->Owner()));
    if (hint) {
        if (engine::ui::RectTransform* area = view->area.Get()) hint->target = &area->Owner();
        hint->SetTipAnchor(viewTip);
        hint->Follow();
    }
    int taps = 0;
    Listening listening(&tutorial);
    listening.Add(view, view->OnTap(), [&taps](glm::vec2) { ++taps; });
    co_await engine::WaitUntil([&taps] { return taps >= tapsToFinish; });
}

std::vector<engine::SceneObject*> Tutorial::HowToUpgrade::BotherObjects() const { return TheTutorial().gameLoop.BotherObjects(); }

bool Tutorial::HowToUpgrade::IsStartable() const {
    return TheTutorial().gameLoop.IsFinalized() && TheTutorial().howToEarn.IsFinalized();
}

engine::Routine Tutorial::HowToUpgrade::Routine() {
    Tutorial& tutorial = TheTutorial();
    if (!tutorial.BotherShow(Paths::upgradesTabName)) {
        // The tab was not hidden (a game that never hid it): nothing to teach, bring everything back.
        tutorial.BotherShow("");
        AllowInterstitials(true);
        co_return;
    }
    const engine::Ref<engine::ui::Toggle> upgradesTab = FindComponent<engine::ui::Toggle>(Paths::upgradesTab);
    const engine::Ref<engine::SceneObject> incrementBuy = Find(Paths::moneySoftIncrementBuy);
    const engine::Ref<Menu::MenuBodyRowUpgrade> stoneRow = FindComponent<Menu::MenuBodyRowUpgrade>(Paths::stoneUpgradeRow);
    const engine::Ref<engine::SceneObject> stoneBuy = Find(Paths::stoneUpgradeBuy);
    auto incrementLevel = [] {
        const Data::Progress* progress = Data::Progress::Instance();
        return progress ? progress->MoneySoftIncrementLevel() : 0;
    };
    auto stoneLevel = [stoneRow] { return stoneRow ? stoneRow->ElementLevel() : 1; };
    auto tabOn = [upgradesTab] { return upgradesTab && upgradesTab->IsOn(); };

    ShownHint<PointerHint> hint;
    while (upgradesTab && (incrementLevel() == 0 || stoneLevel() == 0)) {
        if (!tabOn()) {
            hint.Reset(TapHint(tutorial, &upgradesTab->Owner(), tabPointerTurn));
            co_await engine::WaitUntil([&] { return !upgradesTab || tabOn(); });
            hint.Dispose();
        }
        // A step already done, or the tab left meanwhile, shows no pointer: the loop goes back to the tab.
        if (tabOn() && incrementLevel() == 0 && incrementBuy) {
            hint.Reset(TapHint(tutorial, incrementBuy.Get()));
            co_await engine::WaitUntil([&] { return !tabOn() || incrementLevel() > 0; });
            hint.Dispose();
        }
        if (tabOn() && stoneLevel() == 0 && stoneBuy) {
            hint.Reset(TapHint(tutorial, stoneBuy.Get()));
            co_await engine::WaitUntil([&] { return !tabOn() || stoneLevel() > 0; });
            hint.Dispose();
        }
        // Every round waits at least a frame, also when there was nothing to point at.
        co_await engine::NextFrame();
    }
    const engine::Ref<engine::ui::Toggle> elementsTab = FindComponent<engine::ui::Toggle>(Paths::elementsTab);
    if (elementsTab && !elementsTab->IsOn()) {
        hint.Reset(TapHint(tutorial, &elementsTab->Owner(), tabPointerTurn));
        co_await engine::WaitUntil([&elementsTab] { return !elementsTab || elementsTab->IsOn(); });
        hint.Dispose();
    }
    tutorial.BotherShow("");
    // A tab switch asks for an interstitial a moment later: the tap that ends the lesson must not be
    // answered by an advert, so they come back once that moment has passed.
    co_await engine::WaitSeconds(interstitialsBackAfter);
    AllowInterstitials(true);
}

}  // namespace UI::Tutorial
