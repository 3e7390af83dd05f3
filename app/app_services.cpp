/*
 * Hands the parsed options to the parts of the game that keep them in static settings.
 * ConfigureServices sets the language, the advert back end and the store.
 * ConfigureDeveloperShortcuts needs a current engine when the tutorial is skipped, and has to run
 * before the gameplay scene loads so that its handler sees the controller appear.
 */
#include "app/app_services.h"

#include <memory>
#include <string>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/system_language.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/store/store_locator.h"
#include "ui/menu/menu.h"
#include "ui/tutorial/tutorial.h"
#include "ui/widgets/layout_pieces.h"

namespace app {
namespace {

// --dev-add-steps: once the gameplay scene is up for the first time, the steps go to its building as the
// cheat adds them (animated, recorded in the progress).
void AddDevStepsOnce(int steps) {
    // Shared by the outer handler and the ones it adds to controllers, since they run after this
    // function has returned.
    auto done = std::make_shared<bool>(false);
    Gameplay::GameplayController::OnInstanceChanged().Add([steps, done](Gameplay::GameplayController* controller) {
        if (!controller || *done) return;
        controller->OnInitialized().Add(controller, [controller, steps, done] {
            Gameplay::Building* building = controller->CurrentBuilding();
            // The mark is set only once a building is there, so an initialisation without one
            // leaves the steps for a later controller.
            if (*done || !building) return;
            *done = true;
            const int added = building->AddSteps(steps, true, true);
            engine::Log::Info("Added " + std::to_string(added) + " steps to " + building->Owner().Name());
        });
    });
}

}  // namespace

void ConfigureServices(const AppOptions& options) {
    if (options.language) {
        engine::SystemLanguage language;
        // The option holds a name that app_options.cpp took from LanguageName, so a code such as
        // "ru" has already become a name here.
        engine::ParseLanguageName(*options.language, language);
        engine::Device::SetLanguageOverride(language);
        engine::Log::Info("Language: " + *options.language + ", as --language asks");
    }
    using Backend = Movrelle::MovrelleLocator::Backend;
    // Words are compared exactly, which works because OneOf stores them in lower case; whatever is
    // neither none nor fail means local.
    Movrelle::MovrelleLocator::SetBackend(options.ads == "none" ? Backend::None : options.ads == "fail" ? Backend::Fail : Backend::Local,
                                          options.adSeconds);
    Store::StoreLocator::Configuration storeConfiguration;
    storeConfiguration.backend = options.store == "none" ? Store::StoreLocator::Backend::None : Store::StoreLocator::Backend::Local;
    storeConfiguration.initMode = options.storeInit == "fail"   ? Store::LocalTestStore::InitMode::Fail
                                  : options.storeInit == "late" ? Store::LocalTestStore::InitMode::Late
                                                                : Store::LocalTestStore::InitMode::Succeed;
    storeConfiguration.lateSeconds = options.storeLateSeconds;
    Store::StoreLocator::Configure(storeConfiguration);
}

void ConfigureDeveloperShortcuts(const AppOptions& options) {
    if (options.devAddSteps) AddDevStepsOnce(*options.devAddSteps);
    UI::Menu::Menu::SetDeveloperMode(options.dev);
    Default::DestroyInRelease::developerRun = options.dev;
    if (options.skipTutorial) UI::Tutorial::Tutorial::MarkAllFinished(engine::Current().GetSettings());
}

}  // namespace app
