/*
 * Runs the whole game headless for store tests and lets them act on it as a player does. Start
 * sets the store up, makes the engine, loads the first scene and steps frames until the landmark's
 * scene is there and its start bonus is put away. Taps then go through the engine's input, so they
 * meet whatever window is on top. Quit ends the engine but leaves the data folder and the static
 * set-ups alone, so a second Start in the same test continues from what was saved; only TearDown
 * clears them.
 */
#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "tests/common/store_fixture.h"

#include <unistd.h>

#include "content/content.h"
#include "data/progress.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "ui/modals/boost_modals.h"
#include "ui/modals/modal_order.h"

namespace StoreTesting {

void StoreGame::SetUp() {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // the tests of one program: their folders end in -0, -1 and so on.
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("landmarks-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left by a run that was cut short could hold old
    // progress.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::Local, 1);
}

void StoreGame::TearDown() {
    // The driver was made on a reference to the engine, so it goes first. The static set-ups are
    // put back once no engine is left to use them.
    driver.reset();
    engine.reset();
    Store::StoreLocator::Configure({});
    Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::None);
    UI::Modals::ModalOrder::ResetForTests();
    std::filesystem::remove_all(dir);
}

void StoreGame::Start(Store::StoreLocator::Configuration configuration) {
    Store::StoreLocator::Configure(configuration);
    // The window order is static state, so what an engine closed by Quit left there would carry
    // over into this one.
    UI::Modals::ModalOrder::ResetForTests();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine);
    content::RegisterContent(*engine);
    testing_support::FinishTutorial(*engine);
    engine->GetScreen().SetSize({540, 960});
    engine->LoadScene("Loading");
    ASSERT_TRUE(driver->RunUntil([] { return Gameplay::GameplayController::IsInstanced(); }, 900));
    ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
    driver->Step(10);
    testing_support::PutAwayStartWindows(*engine, *driver);
}

void StoreGame::Quit() {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->RequestQuit();
    driver->Step();
    driver.reset();
    engine.reset();
}

double StoreGame::Hard() { return Data::Progress::Instance()->GetMoney(Common::Currency::Hard); }
double StoreGame::Soft() { return Data::Progress::Instance()->GetMoney(Common::Currency::Soft); }

void StoreGame::Tap(engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    // Owner() is reached only after the null check; the other overload then checks that the object
    // is shown.
    Tap(&button->Owner());
}

void StoreGame::Tap(engine::SceneObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name() << " is not shown";
    engine->GetInput().Tap(engine::ui::RectTransform::Of(*object).ScreenRect().Center());
    driver->Step(2);
}

int StoreGame::OpenBoostWindows() {
    return static_cast<int>(engine->FindComponents<UI::Modals::BoostMoneyHardModal>().size() +
                            engine->FindComponents<UI::Modals::BoostIncomeRateModal>().size() +
                            engine->FindComponents<UI::Modals::BoostPassiveIncomeModal>().size());
}

int StoreGame::ClaimBoostWindows() {
    int claimed = 0;
    // Ten rounds at most, so a window that stays open after its tap ends in a failed test and not
    // in an endless loop.
    for (int guard = 0; guard < 10 && OpenBoostWindows() > 0; ++guard) {
        // The window on top is the one a tap reaches.
        engine::ui::Button* top = nullptr;
        // Below an order of 0, so the first such window is taken. The comparison is strict: of
        // orders 5, 7 and 7 the first 7 stays on top.
        int topOrder = -1;
        auto consider = [&](auto* window) {
            if (window->SortingOrder() > topOrder) topOrder = window->SortingOrder(), top = window->claim.Get();
        };
        for (auto* w : engine->FindComponents<UI::Modals::BoostMoneyHardModal>()) consider(w);
        for (auto* w : engine->FindComponents<UI::Modals::BoostIncomeRateModal>()) consider(w);
        for (auto* w : engine->FindComponents<UI::Modals::BoostPassiveIncomeModal>()) consider(w);
        Tap(top);
        driver->Step(2);
        ++claimed;
    }
    return claimed;
}

std::vector<Movrelle::MovrellePlugin::SentEvent> StoreGame::Events(const std::string& name) {
    std::vector<Movrelle::MovrellePlugin::SentEvent> found;
    // Without a plugin the list is empty; otherwise the matches are copied in the order they were
    // sent.
    if (auto* plugin = engine->FindComponent<Movrelle::MovrellePlugin>())
        for (const auto& e : plugin->SentEvents())
            if (e.name == name) found.push_back(e);
    return found;
}

}  // namespace StoreTesting
