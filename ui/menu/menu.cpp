/*
 * Builds the menu's tabs and bodies from presets and keeps the panel in step with the body on
 * show. Once the gameplay controller is initialised, the tabs are made, the first is switched on,
 * and every body is filled for the current building and again at each change. A body that becomes
 * active hands its presets to the resizer through SetActiveMenuBody. Apart from this, the menu
 * counts the causes that keep the UI busy and runs one routine that slides the tray under the
 * selected tab.
 */
#include "ui/menu/menu.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "gameplay/gameplay_controller.h"
#include "ui/common/rect_geometry.h"
#include "ui/menu/menu_body.h"
#include "ui/menu/menu_tab.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI::Menu {

namespace {
// One flag shared by all menus. BuildTabs reads it once, so a change made after the tabs are built
// adds or removes none.
bool& DeveloperModeFlag() {
    static bool on = false;
    return on;
}
}  // namespace

void Menu::SetDeveloperMode(bool on) { DeveloperModeFlag() = on; }
bool Menu::DeveloperMode() { return DeveloperModeFlag(); }

void Menu::OnFirstFrame() {
    Common::InitFramework::AfterInit<Gameplay::GameplayController>(
        this, std::function<void(Gameplay::GameplayController*)>([this](Gameplay::GameplayController* gameplay) {
            if (gameplay) InitWithGameplay(*gameplay);
        }),
        true);
}

ResizeControllers::RectResizer* Menu::ResizeController() const {
    if (ResizeControllers::RectResizer* r = resizeController.Get()) return r;
    return Owner().GetComponent<ResizeControllers::RectResizer>();
}

// Without a resizer the menu never counts as minimised.
bool Menu::IsMinimized() const {
    const ResizeControllers::RectResizer* r = ResizeController();
    return r && r->ActivePresetIndex() == 0;
}

// Raises true on every call, not only the first, so listeners must accept repeats.
void Menu::RetainUIBusy() {
    ++uiBusyCausesCount_;
    OnUIBusy.Raise(true);
}

// With two causes, the first release leaves the count at 1 and raises nothing; the second reaches
// 0 and raises false.
void Menu::ReleaseUIBusy() {
    uiBusyCausesCount_ = std::max(uiBusyCausesCount_ - 1, 0);
    if (uiBusyCausesCount_ == 0) OnUIBusy.Raise(false);
}

void Menu::InitWithGameplay(Gameplay::GameplayController& gameplay) {
    BuildTabs();
    if (ResizeControllers::RectResizer* resizer = ResizeController()) {
        engine::Ref<ResizeControllers::RectResizer> watched = resizer;
        resizer->OnResizeFinish.Add(this, [watched] {
            if (const auto* r = watched.Get()) engine::Log::Info("Menu panel at preset " + std::to_string(r->ActivePresetIndex()));
        });
    }
    gameplay.OnCurrentBuildingChanged.Add(this, [this](Gameplay::Building* building) { OnBuildingChanged(building); });
    // The event tells only of later changes, so the present building is filled in by hand. The
    // tabs must exist by now, because the bodies are reached through them.
    OnBuildingChanged(gameplay.CurrentBuilding());
}

void Menu::BuildTabs() {
    // The tabs are built once; a second initialisation of the gameplay controller only refills them.
    if (tabsBuilt_) return;
    tabsBuilt_ = true;
    if (releaseBodies.empty()) {
        engine::Log::Error("Menu: no bodies to show; at least one release body is needed");
        return;
    }
    for (const MenuBodyPreset& preset : releaseBodies) AddTab(preset);
    if (DeveloperMode())
        for (const MenuBodyPreset& preset : developerOnlyBodies) AddTab(preset);
    if (!tabs_.empty())
        if (MenuTab* first = tabs_.front().Get()) {
            if (engine::ui::Toggle* toggle = first->Toggle()) {
                // The flag covers only the menu's own switching, so that IsSettingUpTabs tells it
                // apart from a player's choice.
                settingUpTabs_ = true;
                toggle->SetIsOn(true);
                settingUpTabs_ = false;
            }
            // Each tab was highlighted before it was in the list; now that every tab is, lay the row out
            // (with one tab, switching it on again changes nothing and would not).
            HighlightTab(first);
        }
}

MenuTab* Menu::AddTab(const MenuBodyPreset& preset) {
    return AddTab(preset.Name, preset.Template, preset.Icon, &preset.AllowedResizerPresets);
}

MenuTab* Menu::AddTab(const std::string& name, const std::string& bodyTemplate, const std::string& icon) {
    return AddTab(name, bodyTemplate, icon, nullptr);
}

// Both public forms end here; a null allowedPresets leaves the body's own list alone. On failure
// it logs, returns null and leaves tabs_ as it was.
MenuTab* Menu::AddTab(const std::string& name, const std::string& bodyTemplate, const std::string& icon,
                      const std::vector<int>* allowedPresets) {
    engine::Engine& e = engine::Current();
    engine::SceneObject* tabSource = e.GetAssets().LoadTemplate(tabTemplate);
    engine::SceneObject* bodySource = e.GetAssets().LoadTemplate(bodyTemplate);
    engine::SceneObject* tabsParent = tabsContainer ? &tabsContainer->Owner() : nullptr;
    if (!tabSource || !bodySource || !tabsParent || !bodiesContainer) {
        engine::Log::Error("Menu: cannot add the tab \"" + name + "\": its tab or body template \"" + bodyTemplate +
                           "\" or the menu's containers are missing");
        return nullptr;
    }
    engine::SceneObject* tabObject = e.Instantiate(*tabSource, tabsParent);
    engine::SceneObject* bodyObject = e.Instantiate(*bodySource, bodiesContainer.Get());
    auto* tab = tabObject->GetComponent<MenuTab>();
    auto* body = bodyObject->GetComponent<MenuBody>();
    // The components can be checked only on the copies, so both copies are destroyed when either
    // lacks its own.
    if (!tab || !body) {
        engine::Log::Error("Menu: the template of tab \"" + name + "\" has no tab or no body component");
        e.Destroy(tabObject);
        e.Destroy(bodyObject);
        return nullptr;
    }
    // Hidden until its tab shows it: showing a body is what makes it the active one.
    bodyObject->SetActive(false);
    // Must be set before the tab is switched on: a body that is shown becomes the active one, and
    // SetActiveMenuBody reads this list.
    if (allowedPresets) body->SetAllowedResizerPresets(*allowedPresets);
    body->Init(*this, name);
    // Every tab is made switched on (the group keeps one on); that is no choice of the player's.
    const bool wasSettingUp = settingUpTabs_;
    settingUpTabs_ = true;
    tab->Init(*body, true, icon);
    // Puts the old value back rather than false, so a caller that had already set the flag keeps
    // it.
    settingUpTabs_ = wasSettingUp;
    tabs_.emplace_back(tab);
    // One more tab changes the share of all the others, so the whole row is laid out again.
    LayOutTabs();
    return tab;
}

const Menu::MenuBodyPreset* Menu::FindPreset(std::string_view name) const {
    for (const MenuBodyPreset& preset : releaseBodies)
        if (preset.Name == name) return &preset;
    return nullptr;
}

MenuTab* Menu::FindTab(std::string_view name) const {
    for (const auto& t : tabs_)
        if (MenuTab* tab = t.Get(); tab && tab->Owner().Name() == name) return tab;
    return nullptr;
}

MenuBody* Menu::FindBody(std::string_view name) const {
    MenuTab* tab = FindTab(name);
    return tab ? tab->Body() : nullptr;
}

MenuBody* Menu::ActiveMenuBody() const { return activeMenuBody_.Get(); }

void Menu::SetActiveMenuBody(MenuBody* body) {
    // Null clears the active body and leaves the resizer and the toggles as they are.
    activeMenuBody_ = body;
    if (!body) return;
    ResizeControllers::RectResizer* resizer = ResizeController();
    if (resizer) {
        // The allowed list goes in before the fit, which would otherwise work with the previous
        // body's presets.
        resizer->AllowPresets(body->AllowedResizerPresets(), true);
        resizer->FitPreset(true);
    }
    const MenuBodyPreset* preset = FindPreset(body->Owner().Name());
    // A body without a preset gets both the resizing handlers and the see-through toggle.
    if (resizer) resizer->SetHandlersVisability(!preset || preset->ResizingHandlerVisability);
    if (engine::SceneObject* toggle = obscureToggle.Get()) toggle->SetActive(!preset || preset->ObscureVisability);
}

void Menu::OnBuildingChanged(Gameplay::Building* building) {
    for (const auto& t : tabs_) {
        MenuTab* tab = t.Get();
        MenuBody* body = tab ? tab->Body() : nullptr;
        if (!body) continue;
        body->Refill(building);
        // Sorting follows the refill because it orders the rows the refill has just made.
        body->Sort();
    }
}

void Menu::LayOutTabs() {
    // Every tab keeps its own equal share of the row, selected or not, so the same spot always hits the
    // same tab; only the tray slides under the selected one.
    size_t n = 0;
    // Tabs that no longer exist are left out of the count here and skipped below, so they leave no
    // gap.
    for (const auto& t : tabs_)
        if (t) ++n;
    if (n == 0) return;
    // Four tabs get 0.25 each, and the third spans 0.5 to 0.75 of the row.
    const float w = 1.0f / static_cast<float>(n);
    float x = 0;
    for (const auto& t : tabs_) {
        MenuTab* tab = t.Get();
        if (!tab) continue;
        Common::UI::RectGeometry({x, 0}, {x + w, 1}).Apply(tab->RectTransform());
        x += w;
    }
}

void Menu::HighlightTab(MenuTab* tab) {
    // Stops a slide still under way, so that two routines never move the tray at once. While the
    // menu is inactive no new one starts and the tray stays where it is.
    tabsRoutine_.Stop();
    tabsRoutine_ = {};
    if (IsActiveAndEnabled()) tabsRoutine_ = StartRoutine(HighlightRoutine(tab));
}

engine::Routine Menu::HighlightRoutine(engine::Ref<MenuTab> highlighted) {
    using Common::UI::RectGeometry;
    // Comes first so that the target read below is the tab's final place.
    LayOutTabs();
    engine::Ref<engine::ui::RectTransform> tray = tabTray.Get();
    MenuTab* tab = highlighted.Get();
    if (!tabsContainer || !tray || !tab) {
        tabsRoutine_ = {};
        co_return;
    }
    // Starts from where the tray is now, so a slide that was cut short goes on from there without
    // a jump.
    const RectGeometry from = RectGeometry::From(*tray);
    const RectGeometry to = RectGeometry::From(tab->RectTransform());

    const float duration = std::max(tabsAnimationTime, 0.0f);
    float t = 0;
    while (true) {
        t += static_cast<float>(engine::Time::FrameTime());
        // A duration of zero or less gives 1 at once: the tray lands in the first pass and nothing
        // is divided by zero.
        const float tau = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
        // An ease-out: starts at slope 1.5 and ends flat.
        const float a = tau >= 1 ? 1.0f : (3 * tau - tau * tau * tau) / 2;
        // The tray is looked up again in each pass, since it may go away between frames.
        if (engine::ui::RectTransform* rect = tray.Get()) RectGeometry::Lerp(from, to, a).Apply(*rect);
        if (tau >= 1) break;
        co_await engine::NextFrame();
    }
    // Clearing the handle is what makes IsHighlighting false again.
    tabsRoutine_ = {};
}

}  // namespace UI::Menu
