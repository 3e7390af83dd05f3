#pragma once
// A fresh engine with the shipped content registered (so the progress and the catalogues exist), and
// helpers that make pieces and buildings by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "data/balance.h"
#include "data/elements.h"
#include "data/progress.h"
#include "gameplay/building.h"
#include "gameplay/buildables/buildable.h"
#include "gameplay/buildables/buildable_bricks.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/tutorial_done.h"

namespace ConstructionTesting {

using Gameplay::Building;
using Gameplay::Buildables::Buildable;

// A piece that takes a set number of steps and records every step it is asked to show.
class RecordingPiece : public Buildable {
public:
    int stepsCount = 10;
    struct Shown {
        int step;
        bool animated;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::vector<Shown> shown;
    bool visible = true;
    Gameplay::Box box{glm::vec3(0.0f), glm::vec3(1.0f)};

    int StepsCount() const override { return stepsCount; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    Gameplay::Box GetBounds() const override { return box.Transformed(Owner().WorldMatrix()); }
    std::vector<int> Advances() const {
        std::vector<int> out;
        int last = 0;
        for (const Shown& s : shown) {
            out.push_back(s.step - last);
            last = s.step;
        }
        return out;
    }

protected:
    void OnStep(int step, bool animated) override { shown.push_back({step, animated}); }
};

class ConstructionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
    }

    const Data::Element* Element(const std::string& name) { return (*Data::Elements::Instance())[name]; }

    // The progress, loaded and initialised (a new game: no saved steps).
    Data::Progress& Progress() {
        Data::Progress* progress = Data::Progress::Instance();
        EXPECT_TRUE(driver.RunUntil([&] { return Common::InitFramework::IsInitialized(progress); }, 120));
        return *progress;
    }

    RecordingPiece* Piece(engine::SceneObject* parent, const Data::Element* element, int steps,
                          Buildable::PlacementType placement = Buildable::PlacementType::Exterior) {
        auto* piece = Make("Piece" + std::to_string(pieceCount++), parent)->AddComponent<RecordingPiece>();
        piece->element = element;
        piece->stepsCount = steps;
        piece->placement = placement;
        return piece;
    }

    // A building object named `name` (before its first frame, so nothing is counted yet).
    Building* MakeBuilding(const std::string& name = "EiffelTower") {
        engine::SceneObject* root = Make(name);
        auto* building = root->AddComponent<Building>();
        root->SetName(name);
        return building;
    }
    static void AddSequence(Building* building, const Data::Element* element, const std::vector<Buildable*>& pieces) {
        std::vector<engine::Ref<Buildable>> refs(pieces.begin(), pieces.end());
        building->buildOrder.emplace_back(element, std::move(refs));
    }

    int pieceCount = 0;
};

}  // namespace ConstructionTesting
