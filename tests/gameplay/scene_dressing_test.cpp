// See-through sides and setting, block-particle timing, and the environment blend.

#include <gtest/gtest.h>

#include "tests/common/construction_fixture.h"
#include "engine/render/camera.h"
#include "engine/settings.h"
#include "gameplay/block_particles_manager.h"
#include "gameplay/car_controller.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/obscure_controller.h"

namespace ConstructionTesting {
namespace {

using Gameplay::BlockParticlesManager;
using Gameplay::ObscureController;
using Placement = Buildable::PlacementType;

TEST(SeeThroughSides, YawIsQuantisedToTheDiagonals) {
    for (auto [yaw, side] : std::vector<std::pair<float, float>>{{10, 45}, {0, -45}, {100, 135}, {90, 135}, {359, 315}}) {
        EXPECT_FLOAT_EQ(ObscureController::QuantisedSide(yaw), side) << yaw;
    }
    EXPECT_TRUE(ObscureController::ShownFromSide(45, {0, 0, 0}, {5, 2, 5}));
    EXPECT_FALSE(ObscureController::ShownFromSide(45, {0, 0, 0}, {-5, 2, -5}));
}

class SeeThroughTest : public ConstructionTest {
protected:
    void SetUp() override {
        ConstructionTest::SetUp();
        Progress().OwnBuilding("EiffelTower", 0);
        building = MakeBuilding();
        near = Piece(&building->Owner(), Element("Stone"), 1);
        far = Piece(&building->Owner(), Element("Stone"), 1);
        inside = Piece(&building->Owner(), Element("Stone"), 1, Placement::Interior);
        near->Owner().SetLocalPosition({0, 0, -6});  // on the camera's side (the rig's -z at yaw 0)
        far->Owner().SetLocalPosition({0, 0, 6});
        AddSequence(building, Element("Stone"), {near, far, inside});
        building->bounds = Gameplay::Box(glm::vec3(0, 5, 0), glm::vec3(14, 10, 14));
        engine::SceneObject* rigObject = Make("Rig");
        rig = rigObject->AddComponent<Gameplay::GameplayCamera>();
        rig->camera = Make("Eye", rigObject)->AddComponent<engine::Camera>();
        rig->SetBuilding(building);
        rig->SetRotation(0.5f);
        obscure = Make("Obscure")->AddComponent<ObscureController>();
        obscure->Init(nullptr, rig);
        Building* all[] = {building};
        obscure->OnBuildingsChanged(all);
    }
    Building* building = nullptr;
    RecordingPiece *near = nullptr, *far = nullptr, *inside = nullptr;
    Gameplay::GameplayCamera* rig = nullptr;
    ObscureController* obscure = nullptr;
};

TEST_F(SeeThroughTest, HidesOuterPiecesOnTheCamerasSideOnly) {
    std::vector<bool> raised;
    obscure->OnLookThroughChanged.Add([&](bool v) { raised.push_back(v); });
    obscure->SetLookThrough(true);
    driver.Step(3);
    EXPECT_FALSE(near->Visible());
    EXPECT_TRUE(far->Visible());
    EXPECT_TRUE(inside->Visible());
    EXPECT_EQ(engine->GetSettings().GetInt(ObscureController::keyLookThrough), 1);

    rig->SetRotation(180);  // the camera goes round to the other side
    driver.Step(3);
    EXPECT_TRUE(near->Visible());
    EXPECT_FALSE(far->Visible());

    obscure->SetLookThrough(false);
    obscure->SetLookThrough(false);
    driver.Step(3);
    EXPECT_TRUE(far->Visible());
    EXPECT_EQ(raised, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(engine->GetSettings().GetInt(ObscureController::keyLookThrough), 0);
}

TEST_F(SeeThroughTest, BuildingAnInnerPieceShowsTheInsideForAMomentWithoutTouchingTheChoice) {
    driver.Step(2);
    ASSERT_TRUE(near->Visible());
    building->AddSteps(Element("Stone"), 3, false, false);  // the last piece is the inner one
    driver.Step(3);
    EXPECT_FALSE(near->Visible());
    EXPECT_FALSE(ObscureController::LookThrough());
    driver.RunSeconds(ObscureController::focusLookThroughSeconds + 0.2);
    EXPECT_TRUE(near->Visible());
    EXPECT_EQ(engine->GetSettings().GetInt(ObscureController::keyLookThrough, -1), -1);
}

class BlockParticlesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = Make("Manager")->AddComponent<BlockParticlesManager>();
        manager->Init();
    }
    void LandAfter(double seconds) {
        driver.RunSeconds(seconds);
        Gameplay::Buildables::BuildableBricks::OnStepDoneEvent().Raise({1, 2, 3});
    }
    BlockParticlesManager* manager = nullptr;
};

TEST_F(BlockParticlesTest, BurstsOnlyWhileLandingsFollowQuickly) {
    driver.SetFrameTime(0.01);
    LandAfter(0.5);
    EXPECT_EQ(manager->BurstsSpawned(), 0);  // a single purchase lands quietly
    LandAfter(0.15);
    EXPECT_EQ(manager->BurstsSpawned(), 1);
    LandAfter(0.3);
    EXPECT_EQ(manager->BurstsSpawned(), 1);  // too long after the last one

    LandAfter(0.05);  // starts a quick run: a burst at most every 0.1 s
    const int before = manager->BurstsSpawned();
    for (int i = 0; i < 10; ++i) LandAfter(0.05);
    EXPECT_GE(manager->BurstsSpawned() - before, 3);
    EXPECT_LE(manager->BurstsSpawned() - before, 5);  // 0.5 s of landings, one burst per 0.1 s at most
}

TEST_F(BlockParticlesTest, AnEndedManagerHearsNothing) {
    engine->Destroy(&manager->Owner());
    driver.Step();
    Gameplay::Buildables::BuildableBricks::OnStepDoneEvent().Raise({0, 0, 0});
    EXPECT_EQ(Gameplay::Buildables::BuildableBricks::OnStepDoneEvent().Count(), 0u);
}

}  // namespace
}  // namespace ConstructionTesting

namespace ConstructionTesting {
namespace {

class CarControllerTest : public testing_support::EngineTest {};

TEST_F(CarControllerTest, MeasuresThePathAndDrivesTheFirstCarInAStraightLine) {
    auto* cars = Make("Cars")->AddComponent<CarController>();
    CarController::SliceCar car;
    car.CarGO = Make("Car");
    car.StartPoint = Make("Start");
    car.FinishPoint = Make("Finish");
    car.FinishPoint->SetLocalPosition({30, 0, 40});
    cars->BackgroundCars.push_back(car);
    driver.Step();
    EXPECT_FLOAT_EQ(cars->PathLength, 50);
    cars->StartRoutine(cars->MoveToPosition(nullptr, {6, 0, 0}, 0.5f));
    driver.RunSeconds(0.25);
    EXPECT_NEAR(car.CarGO->WorldPosition().x, 3, 0.25);
    driver.RunSeconds(0.5);
    EXPECT_EQ(car.CarGO->WorldPosition(), glm::vec3(6, 0, 0));
}

}  // namespace
}  // namespace ConstructionTesting
