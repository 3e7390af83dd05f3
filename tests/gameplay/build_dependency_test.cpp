// Prerequisites between pieces: satisfaction and the walk over dependents.

#include <gtest/gtest.h>

#include "tests/common/construction_fixture.h"
#include "gameplay/build_dependency.h"

namespace ConstructionTesting {
namespace {

using Gameplay::BuildDependency;

class BuildDependencyTest : public testing_support::EngineTest {
protected:
    // A piece of `steps` steps with a dependency record; the object starts inactive so that links can be
    // authored before the records are created.
    BuildDependency* Node(const std::string& name, int steps = 1) {
        // Created inactive; the dependOn lists must be filled in before Activate is called on the
        // nodes.
        engine::SceneObject* object = Make(name, nullptr, false);
        object->AddComponent<RecordingPiece>()->stepsCount = steps;
        return object->AddComponent<BuildDependency>();
    }
    static void Activate(std::initializer_list<BuildDependency*> nodes) {
        for (BuildDependency* n : nodes) n->Owner().SetActive(true);
    }
    // Turns a walk into owner names, so that the expected order can be written out as plain text.
    static std::vector<std::string> Walk(BuildDependency::DependencyEnumerator walk) {
        std::vector<std::string> names;
        for (BuildDependency* d : walk) names.push_back(d->Owner().Name());
        return names;
    }
};

TEST_F(BuildDependencyTest, WalkIsDepthFirstFromTheLastRootAndVisitsEachOnce) {
    BuildDependency* a = Node("A");
    BuildDependency* b = Node("B");
    BuildDependency* c = Node("C");
    BuildDependency* d = Node("D");
    c->dependOn = {b};
    d->dependOn = {c};
    Activate({a, b, c, d});
    std::vector<BuildDependency*> roots{a, b};
    // The last root, B, goes first, and its dependents are followed to the end before A: C depends
    // on B and D on C, giving B, C, D, A.
    EXPECT_EQ(Walk(BuildDependency::GetEnumerator(roots)), (std::vector<std::string>{"B", "C", "D", "A"}));
    EXPECT_EQ(Walk(c->GetEnumerator()), (std::vector<std::string>{"C", "D"}));

    // A cycle does not make the walk loop.
    b->AddDependOn(d);
    // B now depends on D, so the walk comes from D back to B, which it has already visited, and
    // stops.
    EXPECT_EQ(Walk(b->GetEnumerator()), (std::vector<std::string>{"B", "C", "D"}));
    auto walk = a->GetEnumerator();
    EXPECT_TRUE(walk.MoveNext());
    EXPECT_FALSE(walk.MoveNext());
    // Reset must also forget what was visited, or the walk could not return A a second time.
    walk.Reset();
    EXPECT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), a);
}

TEST_F(BuildDependencyTest, SatisfactionFlowsUpFinishedPrerequisites) {
    BuildDependency* base = Node("Base", 2);
    BuildDependency* wall = Node("Wall");
    BuildDependency* roof = Node("Roof");
    wall->dependOn = {base};
    roof->dependOn = {wall};
    Activate({base, wall, roof});
    // IsSatisfied asks about what a piece stands on, IsSatisfying about whether the piece can
    // support others. The base has no prerequisites but none of its 2 steps built, so it is
    // satisfied without satisfying.
    EXPECT_TRUE(base->IsSatisfied());  // no prerequisites
    EXPECT_FALSE(base->IsSatisfying());
    EXPECT_FALSE(roof->IsSatisfied());
    wall->Buildable()->AddSteps(1, false);
    EXPECT_FALSE(roof->IsSatisfied());  // the wall is done, but stands on an unfinished base
    base->Buildable()->AddSteps(2, false);
    EXPECT_TRUE(base->IsSatisfying());
    // Nothing was done to the wall or roof since the last check: finishing the base alone is
    // enough to change the answer two levels up.
    EXPECT_TRUE(roof->IsSatisfied());
}

TEST_F(BuildDependencyTest, LinksAreKeptInBothDirections) {
    BuildDependency* a = Node("A");
    BuildDependency* b = Node("B");
    Activate({a, b});
    b->AddDependOn(a);
    b->AddDependOn(a);
    // Adding the same link twice leaves a single entry on both ends, so one clear removes it
    // completely.
    ASSERT_EQ(b->DependOn().size(), 1u);
    ASSERT_EQ(a->DependecyOf().size(), 1u);
    EXPECT_EQ(a->DependecyOf()[0].Get(), b);
    b->ClearDependOn();
    EXPECT_TRUE(b->DependOn().empty());
    // Clearing on the dependent's side must also remove the entry held by the prerequisite, or
    // walks from A would still reach B.
    EXPECT_TRUE(a->DependecyOf().empty());
}

TEST_F(BuildDependencyTest, ACycleIsNeverSatisfiedAndDoesNotRecurseForever) {
    BuildDependency* a = Node("A");
    BuildDependency* b = Node("B");
    a->dependOn = {b};
    b->dependOn = {a};
    Activate({a, b});
    a->Buildable()->AddSteps(1, false);
    b->Buildable()->AddSteps(1, false);
    // Both pieces are fully built, so the cycle is the only thing left that can make this false.
    EXPECT_FALSE(a->IsSatisfied());
}

}  // namespace
}  // namespace ConstructionTesting
