/*
 * Maps steps to positions in a clip, where step n stands at n seconds. An animated step sets a
 * speed that OnFrame adds up into clipTime, and FinalizeAnimation then seeks to the owned step,
 * which removes the error left by uneven frames and stops the clip.
 */
#include "gameplay/buildables/buildable_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace Gameplay::Buildables {

int BuildableAnimation::StepsCount() const {
    return std::isfinite(clipLength) && clipLength > 0 ? static_cast<int>(clipLength) : 0;
}

Box BuildableAnimation::GetBounds() const { return localBounds.Transformed(Owner().WorldMatrix()); }

void BuildableAnimation::SeekAnimation(float t) {
    clipTime = std::clamp(t, 0.0f, std::max(0.0f, clipLength));
    clipSpeed = 0;
}

void BuildableAnimation::OnFirstFrame() { StartRoutine(HoldAfterStart()); }

engine::Routine BuildableAnimation::HoldAfterStart() {
    // A replay made before the clip was running takes effect now.
    co_await engine::NextFrame();
    SeekAnimation(static_cast<float>(Step()));
}

void BuildableAnimation::OnFrame() {
    if (clipSpeed == 0) return;
    clipTime = std::clamp(clipTime + clipSpeed * static_cast<float>(engine::Time::FrameTime()), 0.0f, clipLength);
}

void BuildableAnimation::OnStep(int shownStep, bool animated) {
    if (!animated || !IsActiveAndEnabled()) {
        SeekAnimation(static_cast<float>(shownStep));
        return;
    }
    if (clipTime >= static_cast<float>(shownStep)) return;
    // Measured from where the clip is now, so a step that arrives in mid-play still ends on time:
    // from 2.4 s to step 4 in 0.5 s gives a speed of 3.2.
    clipSpeed = (static_cast<float>(shownStep) - clipTime) / std::max(stepDuration, 1e-3f);
    // The older finalizer would seek and zero the speed before this step has played out.
    finalizeRoutine.Stop();
    finalizeRoutine = StartRoutine(FinalizeAnimation());
}

engine::Routine BuildableAnimation::FinalizeAnimation() {
    co_await engine::WaitSeconds(stepDuration);
    SeekAnimation(static_cast<float>(Step()));
}

}  // namespace Gameplay::Buildables
