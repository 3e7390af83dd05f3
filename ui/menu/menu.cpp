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

bool Menu::IsMinimized() const {
    const ResizeControllers::RectResizer* r = ResizeController();
    return r && r->ActivePresetIndex() == 0;
}

void Menu::RetainUIBusy() {
    ++uiBusyCausesCount_;
    OnUIBusy.Raise(true);
}

void Menu::ReleaseUIBusy() {
    uiBusyCausesCount_ = std::max(uiBusyCausesCount_ - 1, 0);
    if (uiBusyCausesCount_ == 0) OnUIBusy.Raise(false);
}

void Menu::InitWithGameplay(Gameplay::GameplayController& gameplay) {
    BuildTabs();
    gameplay.OnCurrentBuildingChanged.Add(this, [this](Gameplay::Building* building) { OnBuildingChanged(building); });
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
    if (!tab || !body) {
        engine::Log::Error("Menu: the template of tab \"" + name + "\" has no tab or no body component");
        e.Destroy(tabObject);
        e.Destroy(bodyObject);
        return nullptr;
    }
    // Hidden until its tab shows it: showing a body is what makes it the active one.
    bodyObject->SetActive(false);
    if (allowedPresets) body->SetAllowedResizerPresets(*allowedPresets);
    body->Init(*this, name);
    // Every tab is made switched on (the group keeps one on); that is no choice of the player's.
    const bool wasSettingUp = settingUpTabs_;
    settingUpTabs_ = true;
    tab->Init(*body, true, icon);
    settingUpTabs_ = wasSettingUp;
    tabs_.emplace_back(tab);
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
    activeMenuBody_ = body;
    if (!body) return;
    ResizeControllers::RectResizer* resizer = ResizeController();
    if (resizer) {
        resizer->AllowPresets(body->AllowedResizerPresets(), true);
        resizer->FitPreset(true);
    }
    const MenuBodyPreset* preset = FindPreset(body->Owner().Name());
    if (resizer) resizer->SetHandlersVisability(!preset || preset->ResizingHandlerVisability);
    if (engine::SceneObject* toggle = obscureToggle.Get()) toggle->SetActive(!preset || preset->ObscureVisability);
}

void Menu::OnBuildingChanged(Gameplay::Building* building) {
    for (const auto& t : tabs_) {
        MenuTab* tab = t.Get();
        MenuBody* body = tab ? tab->Body() : nullptr;
        if (!body) continue;
        body->Refill(building);
        body->Sort();
    }
}

void Menu::HighlightTab(MenuTab* tab) {
    tabsRoutine_.Stop();
    tabsRoutine_ = {};
    if (IsActiveAndEnabled()) tabsRoutine_ = StartRoutine(HighlightRoutine(tab));
}

engine::Routine Menu::HighlightRoutine(engine::Ref<MenuTab> highlighted) {
    using Common::UI::RectGeometry;
    engine::ui::RectTransform* row = tabsContainer.Get();
    if (!row) {
        tabsRoutine_ = {};
        co_return;
    }
    const glm::vec2 size = row->Size();
    const size_t n = tabs_.size();
    const float r = size.x > 0 ? size.y * tabDeselectedWidthRatio / size.x : 0;

    struct Move {
        engine::Ref<engine::ui::RectTransform> rect;
        RectGeometry from, to;
    };
    std::vector<Move> moves;
    moves.reserve(n + 1);
    float x = 0;
    const RectGeometry* trayTarget = nullptr;
    for (const auto& t : tabs_) {
        MenuTab* tab = t.Get();
        if (!tab) continue;
        const bool selected = tab == highlighted.Get();
        const float w = selected ? 1 - r * static_cast<float>(n - 1) : r;
        Move move{&tab->RectTransform(), RectGeometry::From(tab->RectTransform()), RectGeometry({x, 0}, {x + w, 1})};
        moves.push_back(move);
        if (selected) trayTarget = &moves.back().to;
        x += w;
    }
    if (engine::ui::RectTransform* tray = tabTray.Get()) {
        const RectGeometry from = RectGeometry::From(*tray);
        moves.push_back({tray, from, trayTarget ? *trayTarget : from});
    }

    const float duration = std::max(tabsAnimationTime, 0.0f);
    float t = 0;
    while (true) {
        t += static_cast<float>(engine::Time::FrameTime());
        const float tau = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
        // An ease-out: starts at slope 1.5 and ends flat.
        const float a = tau >= 1 ? 1.0f : (3 * tau - tau * tau * tau) / 2;
        for (Move& move : moves)
            if (engine::ui::RectTransform* rect = move.rect.Get()) RectGeometry::Lerp(move.from, move.to, a).Apply(*rect);
        if (tau >= 1) break;
        co_await engine::NextFrame();
    }
    tabsRoutine_ = {};
}

}  // namespace UI::Menu
