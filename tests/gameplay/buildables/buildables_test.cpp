// The pieces: step accounting, the paced play-out, shared colour blocks, and the three kinds.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/common/construction_fixture.h"
#include "gameplay/buildables/buildable_animation.h"
#include "gameplay/buildables/buildable_slice.h"

namespace ConstructionTesting {
namespace {

using Gameplay::Buildables::BuildableAnimation;
using Gameplay::Buildables::BuildableBricks;
using Gameplay::Buildables::BuildableSlice;
using Gameplay::Buildables::BrickParticle;

// Exercises single buildable pieces: a test sets a piece's capacity or shape, adds steps, lets the
// driver run frames, then reads what the piece shows. AddSteps counts accepted steps at once,
// while its second argument chooses between showing them immediately and playing them out over
// later frames, so many checks come in two halves with driver calls in between. The recording
// piece reports the raw sequence, and bricks, clips and slices turn the same step count into
// particles, clip time or a cut position. Frame time matters throughout, because the pace of the
// play-out depends on it.
class BuildablesTest : public testing_support::EngineTest {
protected:
    // Warms the smoothed frame time up to the driver's frame time.
    void SetUp() override { driver.Step(30); }
};

// AddSteps returns what the piece accepted, not what was asked: after 6 of 10, a request for 10
// yields 4, and a full piece or a negative request yields 0. Step() already reads 10 before a
// frame has run, whereas CurrentAnimationStep() needs the frames below to catch up.
TEST_F(BuildablesTest, StepsAreClampedToWhatThePieceLacks) {
    auto* piece = Make("P")->AddComponent<RecordingPiece>();
    piece->stepsCount = 10;
    EXPECT_EQ(piece->AddSteps(6, false), 6);
    EXPECT_EQ(piece->AddSteps(10, true), 4);
    EXPECT_EQ(piece->Step(), 10);
    EXPECT_EQ(piece->AddSteps(1, true), 0);
    driver.Step(20);
    EXPECT_EQ(piece->CurrentAnimationStep(), 10);
    EXPECT_EQ(piece->shown.back(), (RecordingPiece::Shown{10, true}));
    // 6 at once, then the 4 placed steps played out over frames: half the backlog, then one by one.
    EXPECT_EQ(piece->Advances(), (std::vector<int>{6, 2, 1, 1}));
    EXPECT_EQ(piece->AddSteps(-3, false), 0);
    EXPECT_EQ(piece->Step(), 10);
}

// With slow frames the play-out shows half the backlog per frame, rounded down but at least one
// step. From 9 it shows 4 (5 left), 2 (3 left), then 1, 1 and 1. Once the backlog is empty the
// shared pause must be back at its default, or the next piece would start at the wrong pace.
TEST_F(BuildablesTest, PlayOutHalvesTheBacklogWhenFramesAreSlowerThanThePace) {
    auto* piece = Make("P")->AddComponent<RecordingPiece>();
    piece->stepsCount = 20;
    piece->AddSteps(9, true);
    EXPECT_TRUE(piece->IsPlayingOut());
    driver.Step(10);
    EXPECT_EQ(piece->Advances(), (std::vector<int>{4, 2, 1, 1, 1}));
    EXPECT_FALSE(piece->IsPlayingOut());
    EXPECT_FLOAT_EQ(Buildable::AnimateStepsPause(), Buildable::animateStepsDefaultDelay);
}

TEST_F(BuildablesTest, PlayOutWaitsInRealTimeWhenFramesAreFast) {
    driver.SetFrameTime(0.001);
    // The smoothed frame time still holds the fixture's slower frames, so it needs these frames to
    // come down before the piece picks its pace.
    driver.Step(40);
    auto* piece = Make("P")->AddComponent<RecordingPiece>();
    piece->stepsCount = 5;
    piece->AddSteps(2, true);
    // One step at once, the next after 0.03125 / 1.5 s ≈ 21 ms of real time.
    ASSERT_EQ(piece->shown.size(), 1u);
    EXPECT_NEAR(Buildable::AnimateStepsPause(), 0.03125f / 2.5f, 1e-6f);
    // Twelve frames of 1 ms fall short of the wait, so nothing new may appear; the next twelve
    // bring the total to 24 ms, past the 21 ms mark.
    driver.Step(12);
    EXPECT_EQ(piece->shown.size(), 1u);
    driver.Step(12);
    EXPECT_EQ(piece->shown.size(), 2u);
}

// Blocks are shared by rounded colour, not by exact colour. On a scale of 63 levels, for example,
// red 0.5 and 0.505 both round to 32 (31.5 and 31.8), while 0.53 gives 33.4 and rounds to 33.
TEST_F(BuildablesTest, ColoursThatQuantiseAlikeShareOneBlock) {
    auto* a = Make("A")->AddComponent<RecordingPiece>();
    auto* b = Make("B")->AddComponent<RecordingPiece>();
    auto* c = Make("C")->AddComponent<RecordingPiece>();
    a->color = {0.5f, 0.2f, 0.1f, 1};
    b->color = {0.505f, 0.2f, 0.1f, 1};
    c->color = {0.53f, 0.2f, 0.1f, 1};
    auto blockA = a->GetPropertyBlock();
    EXPECT_EQ(b->GetPropertyBlock(), blockA);
    EXPECT_EQ(blockA->GetColor("_Color"), glm::vec4(0.5f, 0.2f, 0.1f, 1));  // the exact colour of the first piece that asked
    EXPECT_NE(c->GetPropertyBlock(), blockA);

    Common::RoughRGBAComparer six(6);
    // Six bits give levels 0 to 63 per channel. Alpha sits in the lowest bits and red on top,
    // shifted by three channels of six bits, which is 18.
    EXPECT_EQ(six.Hash({0, 0, 0, 1}), 63u);
    EXPECT_EQ(six.Hash({1, 0, 0, 0}), 63u << 18);
    // Bit counts outside the usable range are pulled into it: 0 behaves as one bit, whose highest
    // level is 1, and 12 behaves as 8.
    EXPECT_EQ(Common::RoughRGBAComparer(0).Ratio(), 1);
    EXPECT_EQ(Common::RoughRGBAComparer(12).Shift(), 8);
    // Halves go to the even level: 0.5 × 1 rounds to 0 with one bit.
    EXPECT_EQ(Common::RoughRGBAComparer(1).Hash({0.5f, 0, 0, 0}), 0u);
}

class BricksTest : public BuildablesTest {
protected:
    // Builds the block while its object is inactive, so that scale and brick counts are set before
    // the component first becomes active. The default scale matches counts of 2 × 3 × 4, which
    // makes a brick exactly one unit and lets cell numbers double as positions.
    BuildableBricks* Block(glm::ivec3 counts, glm::vec3 scale = glm::vec3(2, 3, 4)) {
        engine::SceneObject* object = Make("Block", nullptr, false);
        object->SetLocalScale(scale);
        auto* bricks = object->AddComponent<BuildableBricks>();
        bricks->bricksCount = counts;
        object->SetActive(true);
        return bricks;
    }
};

TEST_F(BricksTest, CellsFillRowsThenDepthThenLayers) {
    BuildableBricks* block = Block({2, 3, 4});
    EXPECT_EQ(block->StepsCount(), 24);
    // The index runs along x, then z, then y. With 2 across and 4 deep, index 5 is x = 5 % 2 = 1
    // and z = 5 / 2 = 2. A layer holds 8, so index 8 opens the second one, and 23 is the last
    // cell.
    EXPECT_EQ(block->IndexToPosition(5), glm::ivec3(1, 0, 2));
    EXPECT_EQ(block->IndexToPosition(8), glm::ivec3(0, 1, 0));
    EXPECT_EQ(block->IndexToPosition(23), glm::ivec3(1, 2, 3));
    EXPECT_EQ(block->BrickSize(), glm::vec3(1, 1, 1));
    // Counts below one are raised to one, so a block has at least one brick and its size is never
    // divided by zero.
    EXPECT_EQ(Block({0, -2, 1})->BricksCount(), glm::ivec3(1, 1, 1));
}

TEST_F(BricksTest, InstantStepsAddOnlyMissingBricksAndFullBlocksTurnSolid) {
    BuildableBricks* block = Block({2, 3, 4});
    EXPECT_FALSE(block->Particles().Shown());
    EXPECT_FALSE(block->SolidShown());
    block->AddSteps(5, false);
    block->AddSteps(3, false);
    // Eight particles, not 5 + 8: the second call appends bricks 5 to 7 and leaves the first five
    // alone.
    ASSERT_EQ(block->Particles().Count(), 8);
    std::vector<BrickParticle> bricks(8);
    block->Particles().GetParticles(bricks);
    EXPECT_EQ(bricks[5].position, glm::vec3(1, 0, 2));
    EXPECT_EQ(bricks[7].position, glm::vec3(1, 0, 3));
    EXPECT_TRUE(block->Particles().Shown());
    // Just 16 of the 24 steps are left, so this fills the block. The particles are dropped and the
    // solid model takes their place.
    block->AddSteps(100, false);
    EXPECT_EQ(block->Particles().Count(), 0);
    EXPECT_FALSE(block->Particles().Shown());
    EXPECT_TRUE(block->SolidShown());
}

TEST_F(BricksTest, BuiltBoundsAreTheBoxOfTheLaidBricks) {
    // Bricks 2 × 1 × 1 in a block turned a quarter round, away from the origin.
    BuildableBricks* block = Block({2, 3, 2}, glm::vec3(4, 3, 2));
    block->Owner().SetLocalPosition({10, 1, -4});
    block->Owner().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Gameplay::Box box;
    EXPECT_FALSE(block->TryGetBuiltBounds(box)) << "nothing laid";
    // Each layer holds 2 × 2 bricks, so these counts cover the different shapes: a lone brick, a
    // full row, a row begun behind it, a full layer, a brick on the next layer, and one short of
    // the full 12.
    for (int laid : {1, 2, 3, 4, 5, 11}) {
        // AddSteps takes an increment, so the steps already laid are subtracted to reach the
        // wanted total.
        block->AddSteps(laid - block->Step(), false);
        std::vector<BrickParticle> bricks(static_cast<size_t>(laid));
        ASSERT_EQ(block->Particles().GetParticles(bricks), laid);
        Gameplay::Box drawn;
        // Works out the expected box independently from the drawn particles. The three bits of the
        // corner number pick the near or far side on x, y and z, and each corner goes to world
        // space before it is added, because the block is turned.
        for (size_t i = 0; i < bricks.size(); ++i)
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 s = bricks[i].startSize;
                const glm::vec3 p = block->EmitterToWorld(bricks[i].position + glm::vec3(corner & 1 ? s.x : 0, corner & 2 ? s.y : 0, corner & 4 ? s.z : 0));
                // The first corner starts the box as a single point; growing a default box instead
                // would mix its own extent into the result.
                if (i == 0 && corner == 0) drawn = Gameplay::Box(p, glm::vec3(0.0f)); else drawn.Encapsulate(p);
            }
        ASSERT_TRUE(block->TryGetBuiltBounds(box));
        EXPECT_NEAR(glm::distance(box.Min(), drawn.Min()), 0, 1e-4f) << laid << " bricks";
        EXPECT_NEAR(glm::distance(box.Max(), drawn.Max()), 0, 1e-4f) << laid << " bricks";
    }
    // The twelfth brick clears the particles, so the bounds can no longer come from them and must
    // equal those of the solid model.
    block->AddSteps(100, false);
    ASSERT_TRUE(block->TryGetBuiltBounds(box));
    EXPECT_EQ(box, block->GetBounds()) << "a full block is its solid model";
}

TEST_F(BricksTest, FlyInLandsInTheCellsAndReportsTheBrickInWorldSpace) {
    BuildableBricks* block = Block({2, 1, 2}, glm::vec3(4, 1, 2));
    block->Owner().SetLocalPosition({10, 0, 0});
    block->Owner().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    std::vector<glm::vec3> landed;
    // The event is shared by all blocks rather than owned by this one, and the listener writes to
    // a local vector, which therefore has to outlive the frames run below.
    BuildableBricks::OnStepDoneEvent().Add([&](glm::vec3 p) { landed.push_back(p); });

    block->AddSteps(2, false);
    block->AddSteps(1, true);  // brick 2, cell (0, 0, 1)
    ASSERT_EQ(block->Particles().Count(), 3);
    std::vector<BrickParticle> flying(1);
    // The second argument is the index to start reading from, so the single slot receives brick 2,
    // the one still in flight.
    block->Particles().GetParticles(flying, 2);
    EXPECT_NE(flying[0].position, glm::vec3(0, 0, 1));
    driver.RunSeconds(1);
    block->Particles().GetParticles(flying, 2);
    EXPECT_EQ(flying[0].position, glm::vec3(0, 0, 1));
    EXPECT_EQ(flying[0].velocity, glm::vec3(0.0f));
    // The two instant steps raised no event; one landing is reported for the one animated step.
    ASSERT_EQ(landed.size(), 1u);
    // Cell (0, 0, 1) × brick (2, 1, 1) = (0, 0, 1), turned a quarter about y = (1, 0, 0), from (10, 0, 0).
    EXPECT_NEAR(landed[0].x, 11, 1e-5);
    EXPECT_NEAR(landed[0].y, 0, 1e-5);
    EXPECT_NEAR(landed[0].z, 0, 1e-5);

    // This is the fourth and last brick. Its landing is still reported although the block then
    // swaps its particles for the solid model.
    block->AddSteps(1, true);
    driver.RunSeconds(1);
    EXPECT_TRUE(block->SolidShown());
    EXPECT_EQ(block->Particles().Count(), 0);
    EXPECT_EQ(landed.size(), 2u);
}

TEST_F(BricksTest, SeeThroughSwitchesTheSurfaceAndBoundsAreTheSolidModel) {
    BuildableBricks* block = Block({1, 1, 1}, glm::vec3(2, 4, 6));
    block->Owner().SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(block->Visible());
    block->SetVisible(false);
    EXPECT_TRUE(block->UsesHiddenMaterial());
    block->SetVisible(true);
    EXPECT_FALSE(block->UsesHiddenMaterial());
    // The block's origin is its lowest corner, not its centre, so the box runs from the position
    // (1, 0, 0) to that position plus the scale (2, 4, 6).
    EXPECT_EQ(block->GetBounds().Min(), glm::vec3(1, 0, 0));
    EXPECT_EQ(block->GetBounds().Max(), glm::vec3(3, 4, 6));
}

TEST_F(BuildablesTest, ClipStepsAreWholeSeconds) {
    auto* piece = Make("Anim")->AddComponent<BuildableAnimation>();
    // Fractions of a second are dropped, so 7.9 gives 7 steps and 0.5 gives none; a negative
    // length counts as 0 rather than as negative steps.
    for (auto [length, steps] : std::vector<std::pair<float, int>>{{7.9f, 7}, {1.0f, 1}, {0.5f, 0}, {-2.0f, 0}}) {
        piece->clipLength = length;
        EXPECT_EQ(piece->StepsCount(), steps) << length;
    }
}

TEST_F(BuildablesTest, ClipPlaysOnToTheBoughtStepAndJumpsOnReplay) {
    // Created inactive so that the clip length is in place before the piece starts.
    auto* piece = Make("Anim", nullptr, false)->AddComponent<BuildableAnimation>();
    piece->clipLength = 7.9f;
    piece->Owner().SetActive(true);
    piece->AddSteps(3, false);
    EXPECT_FLOAT_EQ(piece->ClipTime(), 3);
    driver.Step(2);  // held at its step one frame after it starts
    EXPECT_FLOAT_EQ(piece->ClipTime(), 3);
    piece->AddSteps(1, true);
    driver.Step();
    EXPECT_GT(piece->ClipSpeed(), 0);
    // One step lasts stepDuration, and the extra tenth of a second covers the rounding to whole
    // frames. The clip must then rest at exactly second 4 with speed 0, not run on into the next
    // step.
    driver.RunSeconds(piece->stepDuration + 0.1);
    EXPECT_FLOAT_EQ(piece->ClipTime(), 4);
    EXPECT_EQ(piece->ClipSpeed(), 0);
}

TEST_F(BuildablesTest, SliceEasesTowardItsTargetAndGetsItsMaterialBack) {
    auto* slice = Make("Slice")->AddComponent<BuildableSlice>();
    EXPECT_FALSE(slice->RendererEnabled());
    EXPECT_NEAR(slice->CutTolerance(), 0.008f, 1e-7f);
    slice->AddSteps(5, false);
    EXPECT_EQ(slice->CurrentSurface(), BuildableSlice::Surface::Slice);
    EXPECT_TRUE(slice->RendererEnabled());
    EXPECT_FLOAT_EQ(slice->TargetCut(), 0);
    // The cut starts at −1 and its target is 0. Even steps added without play-out ease in, so one
    // frame later it lies strictly between the two.
    driver.Step();
    const float firstFrame = slice->Cut();
    EXPECT_GT(firstFrame, -1);
    EXPECT_LT(firstFrame, 0);
    ASSERT_TRUE(driver.RunUntil([&] { return !slice->IsRevealing(); }, 200));
    // Exact equality holds because settling puts the cut on its target instead of leaving it
    // within the tolerance. At half the steps the slice surface stays; the original one returns
    // when the piece is full.
    EXPECT_EQ(slice->Cut(), 0);
    EXPECT_EQ(slice->CurrentSurface(), BuildableSlice::Surface::Slice);

    slice->AddSteps(5, true);
    ASSERT_TRUE(driver.RunUntil([&] { return !slice->IsRevealing(); }, 200));
    EXPECT_EQ(slice->Cut(), 1);
    EXPECT_EQ(slice->CurrentSurface(), BuildableSlice::Surface::Original);
}

TEST_F(BuildablesTest, SliceKeepsEasingWhenStepsArriveJustAsItSettles) {
    auto* slice = Make("Slice")->AddComponent<BuildableSlice>();
    slice->AddSteps(5, false);
    // Step until the next frame would settle, then buy in that frame.
    while (std::abs(slice->Cut() - slice->TargetCut()) > slice->CutTolerance()) driver.Step();
    // Seven of 10 steps move the target to −1 + 2 × 0.7 = 0.4. If settling ignored the new steps,
    // the cut would stop at 0.
    slice->AddSteps(2, true);
    ASSERT_TRUE(driver.RunUntil([&] { return !slice->IsRevealing(); }, 200));
    EXPECT_FLOAT_EQ(slice->Cut(), slice->TargetCut());
    EXPECT_NEAR(slice->Cut(), 0.4f, 1e-6f);
}

TEST_F(BuildablesTest, SliceOnALongFrameDoesNotSwingPastItsTarget) {
    driver.SetFrameTime(0.3);
    auto* slice = Make("Slice")->AddComponent<BuildableSlice>();
    slice->AddSteps(10, false);
    // With frames of 0.3 s a plain easing step could overshoot, so the cut is checked after every
    // frame, and it has to settle within five.
    for (int i = 0; i < 5 && slice->IsRevealing(); ++i) {
        driver.Step();
        EXPECT_LE(slice->Cut(), 1.0f);
    }
    EXPECT_FALSE(slice->IsRevealing());
}

TEST_F(BuildablesTest, SliceBuiltBoundsAreTheShownSideOfTheCut) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        glm::vec2 range;
        int steps;  // of 10
        glm::vec3 min, max;  // in the model's unit space: x and z −0.5 … 0.5, y 0 … 1
    };
    // The cut is the point in the range at steps / 10, and the part whose distance along the
    // direction lies below it is shown. Coming down, −1 + 0.4 = −0.6 leaves y from 0.6 up. Across
    // the corner the cut is 0, so x + y ≤ 0 with x ≥ −0.5 and y ≥ 0 gives x up to 0 and y up to
    // 0.5.
    const Case cases[] = {
        {"rising", {0, 1, 0}, {0, 1}, 3, {-0.5f, 0, -0.5f}, {0.5f, 0.3f, 0.5f}},
        {"coming down from the top", {0, -1, 0}, {-1, 0}, 4, {-0.5f, 0.6f, -0.5f}, {0.5f, 1, 0.5f}},
        {"across a corner", {1, 1, 0}, {-1, 1}, 5, {-0.5f, 0, -0.5f}, {0, 0.5f, 0.5f}},
        {"finished", {0, 1, 0}, {0, 1}, 10, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* object = Make(c.what, nullptr, false);
        object->SetLocalPosition({3, 0, 0});
        object->SetLocalScale({2, 4, 2});
        auto* slice = object->AddComponent<BuildableSlice>();
        slice->cutDirection = c.direction;
        slice->cutRange = c.range;
        slice->localBounds = Gameplay::Box(glm::vec3(0, 0.5f, 0), glm::vec3(1.0f));
        // The direction and range were written straight into the fields, so Validate runs before
        // activation to bring them into the form the slice works with.
        slice->Validate();
        object->SetActive(true);
        Gameplay::Box box;
        EXPECT_FALSE(slice->TryGetBuiltBounds(box));
        slice->AddSteps(c.steps, false);
        ASSERT_TRUE(slice->TryGetBuiltBounds(box));
        const glm::vec3 scale(2, 4, 2), at(3, 0, 0);
        // Without rotation, corners map straight to corners: the rising case tops out at 0.3 × 4 =
        // 1.2, and its far x is 3 + 0.5 × 2 = 4.
        EXPECT_NEAR(glm::distance(box.Min(), at + c.min * scale), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(box.Max(), at + c.max * scale), 0, 1e-4f);
    }
}

TEST_F(BuildablesTest, SliceDirectionIsKeptUnit) {
    auto* slice = Make("Slice", nullptr, false)->AddComponent<BuildableSlice>();
    // Too short to give a dependable direction, so Validate falls back to straight up. The vector
    // (3, 0, 4) below has length 5 and is scaled to (0.6, 0, 0.8).
    slice->cutDirection = {0, 0, 1e-4f};
    slice->Validate();
    EXPECT_EQ(slice->CutDirection(), glm::vec3(0, 1, 0));
    slice->cutDirection = {3, 0, 4};
    slice->Validate();
    EXPECT_NEAR(glm::length(slice->CutDirection()), 1, 1e-6);
    EXPECT_FALSE(slice->Visible());
    slice->SetVisible(false);
    EXPECT_TRUE(slice->Visible());  // slices stay shown under see-through
}

}  // namespace
}  // namespace ConstructionTesting
