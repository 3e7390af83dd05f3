#pragma once
// The menu panel at the bottom of the gameplay screen: a row of tabs and, above it, one body per tab,
// of which only the selected tab's is shown. The panel is resized by its resizer between the presets
// that the active body allows (preset 0 is the minimised panel). The menu also keeps the UI-busy
// counter: a held buy button makes the UI busy until it is released.
//
// The menu builds its tabs once, when the gameplay controller is initialised, and refills every body
// whenever the current building changes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "framework/init_framework.h"
#include "ui/menu/buy_multiplier_button.h"

namespace Gameplay {
class Building;
class GameplayController;
}  // namespace Gameplay

namespace UI {
namespace ResizeControllers {
class RectResizer;
}
}  // namespace UI

namespace UI::Menu {

class MenuBody;
class MenuTab;

class Menu : public engine::Cloneable<Menu>, public Common::IDependOnInit<Gameplay::GameplayController> {
public:
    // One body of the menu and its tab.
    struct MenuBodyPreset {
        // The body's and the tab's name; also the localisation key of the tab title.
        std::string Name;
        // The asset path of the body's object template.
        std::string Template;
        // The tab icon (an icon name of the game's painted icons).
        std::string Icon;
        // Whether the resizer's preset toggles / the see-through toggle show while this body is active.
        bool ResizingHandlerVisability = true;
        bool ObscureVisability = true;
        std::vector<int> AllowedResizerPresets{0};
    };

    // --- set with the scene
    engine::Ref<engine::ui::RectTransform> tabsContainer;
    // The highlight that slides under the selected tab.
    engine::Ref<engine::ui::RectTransform> tabTray;
    // The asset path of a tab's object template (a MenuTab with a toggle).
    std::string tabTemplate;
    float tabsAnimationTime = 0.25f;
    engine::Ref<engine::SceneObject> bodiesContainer;
    std::vector<MenuBodyPreset> releaseBodies;
    // Bodies for developers: tabs are made of them only in developer mode.
    std::vector<MenuBodyPreset> developerOnlyBodies;
    engine::Ref<BuyMultiplierButton> multiplierButton;
    // Optional: the see-through toggle, shown or hidden per body.
    engine::Ref<engine::SceneObject> obscureToggle;
    // None: the resizer on the menu's own object.
    engine::Ref<ResizeControllers::RectResizer> resizeController;

    engine::Event<bool> OnUIBusy;

    // Developer mode also builds tabs for developerOnlyBodies (after the release ones).
    static void SetDeveloperMode(bool on);
    static bool DeveloperMode();

    MenuBody* ActiveMenuBody() const;
    // Done by a body each time it is shown: the resizer takes the body's presets and fits them, and the
    // toggles show as the body's preset says.
    void SetActiveMenuBody(MenuBody* body);
    BuyMultiplierButton* MultiplierButton() const { return multiplierButton.Get(); }
    ResizeControllers::RectResizer* ResizeController() const;
    const std::vector<engine::Ref<MenuTab>>& Tabs() const { return tabs_; }
    MenuTab* FindTab(std::string_view name) const;
    MenuBody* FindBody(std::string_view name) const;

    bool IsMinimized() const;
    bool IsUIBusy() const { return uiBusyCausesCount_ > 0; }
    int UIBusyCausesCount() const { return uiBusyCausesCount_; }
    void RetainUIBusy();
    // Never below 0; raises OnUIBusy(false) whenever the count is 0 afterwards.
    void ReleaseUIBusy();

    void InitWithGameplay(Gameplay::GameplayController& gameplay);
    void BuildTabs();
    MenuTab* AddTab(const MenuBodyPreset& preset);
    // The same without a preset: the body keeps its own allowed presets.
    MenuTab* AddTab(const std::string& name, const std::string& bodyTemplate, const std::string& icon);
    void OnBuildingChanged(Gameplay::Building* building);
    void HighlightTab(MenuTab* tab);
    bool IsHighlighting() const { return static_cast<bool>(tabsRoutine_); }
    // True while the menu itself switches tabs on as it adds them: no player chose a tab then.
    bool IsSettingUpTabs() const { return settingUpTabs_; }

protected:
    void OnFirstFrame() override;

private:
    MenuTab* AddTab(const std::string& name, const std::string& bodyTemplate, const std::string& icon,
                    const std::vector<int>* allowedPresets);
    const MenuBodyPreset* FindPreset(std::string_view name) const;
    engine::Routine HighlightRoutine(engine::Ref<MenuTab> tab);
    // Gives every tab an equal share of the tab row, in order.
    void LayOutTabs();

    engine::Ref<MenuBody> activeMenuBody_;
    std::vector<engine::Ref<MenuTab>> tabs_;
    int uiBusyCausesCount_ = 0;
    bool tabsBuilt_ = false;
    bool settingUpTabs_ = false;
    engine::RoutineHandle tabsRoutine_;
};

}  // namespace UI::Menu
