/*
 * Looks up the gameplay controller, the menu and the advert facade afresh on each call, so a
 * missing one makes the call answer false or null, or do nothing.
 */
#include "ui/tutorial/scenario_support.h"

#include "gameplay/gameplay_controller.h"
#include "economy/ads_wrapper.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI::Tutorial {

bool GameplayReady() {
    return Gameplay::GameplayController::IsInstanced() &&
           Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance());
}

void AllowInterstitials(bool allowed) {
    if (Common::AdsWrapper* ads = Common::AdsWrapper::Instance()) ads->SetInterstitialAllowed(allowed);
}

Menu::Menu* GameMenu() { return FindComponent<Menu::Menu>(Paths::menu); }

Menu::MenuBodyElements* ElementBody() { return FindComponent<Menu::MenuBodyElements>(Paths::elementBody); }

void SetMenuPreset(int preset) {
    // The index alone does not settle it: while the resizer is still fitting, the preset is set
    // again even when it is already the active one.
    if (Menu::Menu* menu = GameMenu())
        if (ResizeControllers::RectResizer* resizer = menu->ResizeController())
            if (resizer->ActivePresetIndex() != preset || resizer->IsFitting()) resizer->SetPresetIndex(preset);
}

}  // namespace UI::Tutorial
