/*
 * Starts and stops a headless engine on a small upgrade world with a balance table of its own.
 * SetUp and Restart both go through StartEngine, so a restarted game gets the same world, texts
 * and owned landmark, and differs only in what the data folder has kept. Build writes progress
 * directly, while Tap goes through input and frames like a real press.
 */
#include "tests/common/upgrades_fixture.h"

#include <vector>

#include "data/elements.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/localization_setup.h"
#include "framework/localizator.h"
#include "content/content.h"
#include "tests/common/test_world.h"

namespace UpgradesTesting {
namespace {

// Columns: keyword, step price B..D, value E..G, upgrade price H..J, levels K.
constexpr const char* table =
    "notes\nnotes\n"
    "moneySoftInitial\t0\n"
    "moneyHardInitial\t0\n"
    "bankTime\t\t\t\t3600\t1\t1800\t100\t2\t0\t12\n"
    "bankRate\t\t\t\t1\n"
    "building\tEiffelTower\n"
    "moneySoftIncrement\t\t\t\t1\t2\t0\t10\t1.5\t0\t12\n"
    "Stone\t10\t1\t0\t2\t1\t1\t50\t2\t0\t3\n"
    "Glass\t20\t1\t0\t3\t1\t1\t40\t2\t0\t3\n"
    "Steel\t30\t1\t0\t5\t1\t1\t60\t2\t0\t3\n";

testing_support::TestWorld World() {
    testing_support::TestWorld world;
    // These names tie the world together: the landmark steps and the table rows refer to elements
    // by them. EiffelTower takes 40 + 20 + 20 = 80 steps.
    world.elements = {"Stone", "Glass", "Steel"};
    world.landmarks = {{"EiffelTower", {{"Stone", 40}, {"Glass", 20}, {"Steel", 20}}},
                       // Further landmarks, not in the table: only the developer body takes them.
                       {"LeaningTower", {{"Stone", 10}}},
                       {"BigBen", {{"Stone", 10}}}};
    world.balanceTable = table;
    world.colour = {0.6f, 0.6f, 0.6f, 1};
    return world;
}

}  // namespace

void UpgradesFixture::SetUp() {
    StartEngine();
}

void UpgradesFixture::TearDown() {
    StopEngine();
}

void UpgradesFixture::StartEngine() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine, 0.125);
    testing_support::RegisterWorld(engine->GetAssets(), World());
    // The shipped translations, in English.
    content::RegisterEmbeddedTexts();
    Movrelle::LocalizationSetup::UseEngineSources();
    Movrelle::Localizator::LocalizatorSetEnglish();
    // Progress is first asked for here, after the world is registered. If it is not ready, the
    // start ends before anything is owned.
    ASSERT_TRUE(Progress() && Common::InitFramework::IsInitialized(Progress()));
    Progress()->OwnBuilding("EiffelTower", 0);
}

void UpgradesFixture::StopEngine() {
    // The driver works on a reference to the engine, so it must go first.
    driver.reset();
    engine.reset();
}

void UpgradesFixture::Restart() {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->RequestQuit();
    // The frame lets the engine act on the quit request before it is destroyed.
    driver->Step();
    StopEngine();
    StartEngine();
}

const Data::Element* UpgradesFixture::Element(const std::string& name) const {
    return (*Data::Elements::Instance())[name];
}

void UpgradesFixture::Build(const std::string& element, int steps) {
    Progress()->SetElementStep("EiffelTower", Element(element), steps);
}

void UpgradesFixture::Tap(engine::ui::Button* button) {
    ASSERT_TRUE(button);
    // A button made or moved since the last frame may still have its old rectangle, and the tap
    // would miss it.
    engine->Ui().UpdateLayout();
    const glm::vec2 point = engine::ui::RectTransform::Of(button->Owner()).ScreenRect().Center();
    // Press and release get a frame each, so the UI sees them one after the other. The point is
    // worked out once, so a button that moves when pressed is still released at the same place.
    engine->GetInput().Press(0, point);
    driver->Step();
    engine->GetInput().Release(0, point);
    driver->Step();
}

}  // namespace UpgradesTesting
