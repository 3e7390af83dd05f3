/*
 * Keeps two counters per piece, the steps owned and the steps shown, and lets the second catch up
 * with the first. A purchase raises the owned count at once; then either OnStep shows it directly
 * or a coroutine advances the shown count, rereading the owned one on each pass so that later
 * purchases join the same play-out. Colour blocks and the current pause are shared by all pieces.
 */
#include "gameplay/buildables/buildable.h"

#include <algorithm>
#include <memory>

#include "engine/fresh_static.h"
#include "engine/time.h"

namespace Gameplay::Buildables {
namespace {

struct PropertyBlocks {
    Common::RoughRGBAComparer comparer{6};
    std::unordered_map<uint32_t, SharedColorBlock> blocks;
};
PropertyBlocks& Blocks() { return engine::FreshStatic<PropertyBlocks, PropertyBlocks>(); }

struct PauseState {
    float seconds = Buildable::animateStepsDefaultDelay;
};
PauseState& Pause() { return engine::FreshStatic<PauseState, PauseState>(); }

}  // namespace

float Buildable::CompleteProgress() const {
    const int count = StepsCount();
    // The cast avoids integer division: 3 of 4 steps give 0.75, not 0.
    return count > 0 ? static_cast<float>(step) / static_cast<float>(count) : 1.0f;
}

bool Buildable::TryGetBuiltBounds(Box& box) const {
    if (step <= 0) return false;
    box = GetBounds();
    return true;
}

int Buildable::AddSteps(int steps, bool animated) {
    // With 10 steps in all and 8 owned, a request for 5 places 2. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    steps = std::clamp(steps, 0, std::max(0, StepsCount() - step));
    step += steps;
    if (!animated) {
        currentAnimationStep = step;
        OnStep(step, false);
    } else if (!animateStepsRoutine.IsRunning() && currentAnimationStep < step) {
        if (IsActiveAndEnabled()) animateStepsRoutine = StartRoutine(AnimateSteps());
        if (!animateStepsRoutine.IsRunning()) animateStepsRoutine = {};  // ended at once: let it go
        // A piece that cannot run routines (inactive) still has to show what it owns.
        if (!animateStepsRoutine.IsRunning() && currentAnimationStep < step) {
            currentAnimationStep = step;
            OnStep(step, false);
        }
    }
    return steps;
}

void Buildable::SetStep(int newStep) {
    step = std::clamp(newStep, 0, std::max(0, StepsCount()));
    currentAnimationStep = step;
    OnStep(step, false);
}

bool Buildable::AddStep() {
    if (step >= StepsCount()) return false;
    ++step;
    OnStep(step, true);
    return true;
}

SharedColorBlock Buildable::GetPropertyBlock() const {
    PropertyBlocks& all = Blocks();
    // Indexing inserts an empty pointer for a new hash, so a null block here means that this piece
    // is the first to ask.
    SharedColorBlock& block = all.blocks[all.comparer.Hash(color)];
    if (!block) {
        block = std::make_shared<engine::MaterialPropertyBlock>();
        block->SetColor("_Color", {color.r, color.g, color.b, color.a});
    }
    return block;
}

size_t Buildable::PropertyBlockCount() { return Blocks().blocks.size(); }

float Buildable::AnimateStepsPause() { return Pause().seconds; }

void Buildable::OnDisable() {
    // A play-out stops with its object; what was bought must not stay hidden.
    if (currentAnimationStep < step) {
        currentAnimationStep = step;
        OnStep(step, false);
    }
}

void Buildable::AdvanceShownStep(int advance) {
    currentAnimationStep = std::min(step, currentAnimationStep + advance);
    OnStep(currentAnimationStep, true);
}

engine::Routine Buildable::AnimateSteps() {
    while (currentAnimationStep < step) {
        const int pending = step - currentAnimationStep;
        // With 1 step pending the pause is about 0.021 s, with 10 about 0.003 s. At 60 frames a
        // second the first outlasts a frame and is waited out; the second does not, so 10 pending
        // become 5, then 3, 2 and 1.
        const float pause = animateStepsDefaultDelay / (static_cast<float>(pending) + 0.5f);
        if (engine::Time::SmoothedFrameTime() > pause) {
            // Frames are slower than the pace: show half of the backlog each frame.
            AdvanceShownStep(std::max(1, pending / 2));
            co_await engine::NextFrame();
        } else {
            AdvanceShownStep(1);
            Pause().seconds = pause;
            co_await engine::WaitRealSeconds(pause);
        }
    }
    Pause().seconds = animateStepsDefaultDelay;
    // Let go of the finished routine, so that its memory serves the next one.
    animateStepsRoutine = {};
}

}  // namespace Gameplay::Buildables
