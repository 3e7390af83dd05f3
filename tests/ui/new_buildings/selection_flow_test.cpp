// The game loop closed, headless and by the player's own pointer: a new game finishes its first
// landmark, goes back to the globe, taps the second landmark's slot, builds it from the selection
// panel and finishes it too; after a restart the globe shows both landmarks in their slots and flags
// everywhere else.

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/earth/district.h"
#include "tests/common/tutorial_done.h"
#include "tests/ui/new_buildings/selection_support.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/modals/select_building.h"
#include "ui/new_buildings/new_buildings.h"

namespace selection_tests {
namespace {

using Gameplay::District::District;
using Gameplay::District::Slot;

constexpr glm::ivec2 screen{540, 960};

class SelectionFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("landmarks-selection-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Start();
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        UI::Modals::ModalOrder::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    // The game on the test's data folder, started as the app starts.
    void Start() {
        UI::Modals::ModalOrder::ResetForTests();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir, {}});
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        engine->GetScreen().SetSize(screen);
        engine->LoadScene("Loading");
    }
    // Closed as a player closes it: saves on the way out.
    void Quit() {
        engine->NotifyFocus(false);
        engine->NotifyPause(true);
        engine->RequestQuit();
        ASSERT_TRUE(driver->RunUntil([&] { return engine->HasQuit(); }, 600));
        driver.reset();
        engine.reset();
    }

    void Tap(glm::vec2 p) {
        engine->GetInput().Press(1, p);
        driver->Step(1);
        engine->GetInput().Release(1, p);
        driver->Step(2);
    }
    void TapButton(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy());
        Tap(engine::ui::RectTransform::Of(button->Owner()).ScreenRect().Center());
    }
    void WaitForGameplay(const std::string& building) {
        ASSERT_TRUE(driver->RunUntil([&] { return GameplayReady() && CurrentBuilding() &&
                                                  CurrentBuilding()->Owner().Name() == building; },
                                     1800))
            << "no gameplay for " << building;
        driver->Step(3);
    }
    // A new landmark's start bonus, collected, and a rating request (if one came), put off.
    void CollectStartBonus() {
        ASSERT_TRUE(driver->RunUntil([&] { return engine->FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 120));
        TapButton(engine->FindComponent<UI::Modals::BonusNewBuildingModal>()->closeButton.Get());
        if (auto* rating = engine->FindComponent<UI::Modals::RateUsModal>()) TapButton(rating->laterButton.Get());
        driver->Step(2);
    }
    void FinishBuilding() {
        ASSERT_GT(Build(StepsLeft()), 0);
        ASSERT_TRUE(CurrentBuilding()->IsComplete());
        // The show over, the way back is there.
        driver->RunSeconds(4.5);
        auto* marker = engine->FindComponent<UI::NewBuildings>();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->IsAvailable());
    }
    bool OnGlobe() { return engine->FindScene("Earth") != nullptr && engine->FindComponent<District>() != nullptr; }
    // Where the slot is on the screen, when it faces the camera well enough to be tapped.
    std::optional<glm::vec2> Facing(const Slot& slot) {
        const engine::Camera* camera = engine::Camera::Main();
        const glm::vec3 at = slot.Owner().TransformPoint(slot.Owner().GetComponent<engine::SphereCollider>()->center);
        const glm::vec3 p = camera->WorldToScreenPoint(at);
        const glm::vec3 toCamera = glm::normalize(camera->Owner().WorldPosition() - at);
        const glm::vec3 up = glm::normalize(slot.Owner().WorldPosition() - slot.Owner().Parent()->WorldPosition());
        const bool inside = p.x > 60 && p.x < screen.x - 60 && p.y > 200 && p.y < screen.y - 200;
        if (p.z <= 0 || !inside || glm::dot(toCamera, up) < 0.5f) return std::nullopt;
        return glm::vec2(p);
    }
    // Turns the globe with drags until the slot faces the player, then taps it.
    void TapSlot(const Slot& slot) {
        for (int turn = 0; turn < 40; ++turn) {
            if (std::optional<glm::vec2> p = Facing(slot)) {
                Tap(*p);
                return;
            }
            const glm::vec2 from{screen.x * 0.3f, screen.y * 0.5f};
            engine->GetInput().Press(1, from);
            driver->Step(1);
            for (int i = 1; i <= 8; ++i) {
                engine->GetInput().Move(1, from + glm::vec2(120.0f * static_cast<float>(i) / 8, 0));
                driver->Step(1);
            }
            engine->GetInput().Release(1, from + glm::vec2(120, 0));
            driver->RunSeconds(0.5);
        }
        FAIL() << "the slot of " << slot.buildingName << " never faced the player";
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

TEST_F(SelectionFlow, FinishTheFirstLandmarkChooseTheSecondOnTheGlobeBuildItAndFindBothAfterARestart) {
    // A new game enters its first landmark.
    WaitForGameplay("EiffelTower");
    CollectStartBonus();
    FinishBuilding();
    TapButton(engine->FindComponent<UI::NewBuildings>()->availableUI->Find("ToMap")->GetComponent<engine::ui::Button>());

    // The globe: every owned building is finished, so the game stays here.
    ASSERT_TRUE(driver->RunUntil([&] { return OnGlobe(); }, 900));
    driver->RunSeconds(1);
    ASSERT_EQ(engine->FindScene("Gameplay"), nullptr);
    District* district = engine->FindComponent<District>();
    const std::string second = Data::Buildings::Instance()->All()[1].Name();
    Slot* eiffelSlot = district->FindSlot("EiffelTower");
    Slot* secondSlot = district->FindSlot(second);
    ASSERT_NE(eiffelSlot, nullptr);
    ASSERT_NE(secondSlot, nullptr);
    EXPECT_TRUE(eiffelSlot->ShowsComplete());
    EXPECT_FALSE(secondSlot->ShowsComplete());
    const int secondSlotId = secondSlot->slotId;

    TapSlot(*secondSlot);
    auto* panel = UI::Modals::SelectBuilding::Instance();
    ASSERT_TRUE(panel->IsShown()) << "the tap missed the slot";
    EXPECT_EQ(panel->BuildingName(), second);
    EXPECT_EQ(panel->SlotId(), secondSlotId);
    TapButton(panel->buildButton.Get());

    // Into the second landmark, taken under its slot, with its own start bonus.
    WaitForGameplay(second);
    const auto& owned = Data::Progress::Instance()->OwnedBuildings();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1].name, second);
    EXPECT_EQ(owned[1].slotId, secondSlotId);
    EXPECT_EQ(Gameplay::GameplayController::Instance()->SlotId(), secondSlotId);
    CollectStartBonus();
    FinishBuilding();
    Quit();

    // After a restart both stand finished in their slots; every other slot shows its flag.
    Start();
    ASSERT_TRUE(driver->RunUntil([&] { return OnGlobe() && Gameplay::Initializer::IsInstanced() &&
                                              Common::InitFramework::IsInitialized(Gameplay::Initializer::Instance()); },
                                 900));
    driver->Step(3);
    EXPECT_EQ(engine->FindScene("Gameplay"), nullptr);
    for (const auto& ref : engine->FindComponent<District>()->Slots) {
        const Slot* slot = ref.Get();
        ASSERT_NE(slot, nullptr);
        const bool finished = slot->buildingName == "EiffelTower" || slot->buildingName == second;
        EXPECT_EQ(slot->ShowsComplete(), finished) << slot->buildingName;
        EXPECT_EQ(slot->flag->ActiveSelf(), !finished) << slot->buildingName;
        EXPECT_EQ(slot->completeObject->ActiveSelf(), finished) << slot->buildingName;
    }
}

}  // namespace
}  // namespace selection_tests
