#include "gameplay/buildables/buildable_slice.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace Gameplay::Buildables {

Box BuildableSlice::GetBounds() const { return localBounds.Transformed(Owner().WorldMatrix()); }

float BuildableSlice::TargetCut() const {
    const float t = stepsCount > 0 ? static_cast<float>(Step()) / static_cast<float>(stepsCount) : 1.0f;
    return cutRange.x + (cutRange.y - cutRange.x) * t;
}

float BuildableSlice::CutTolerance() const {
    return std::abs(cutRange.x - cutRange.y) / static_cast<float>(std::max(1, stepsCount)) / 25.0f;
}

void BuildableSlice::Validate() {
    const float lengthSquared = glm::dot(cutDirection, cutDirection);
    cutDirection = lengthSquared < 1e-6f || !std::isfinite(lengthSquared) ? glm::vec3(0, 1, 0) : cutDirection / std::sqrt(lengthSquared);
}

void BuildableSlice::OnCreate() {
    Validate();
    surface = Surface::None;  // the model's own material waits until the slice is finished
    rendererEnabled = false;
}

bool BuildableSlice::BeginReveal() {
    if (surface == Surface::None) {
        surface = Surface::Slice;
        cut = cutRange.x;
        rendererEnabled = true;
        return true;
    }
    return surface == Surface::Slice;
}

void BuildableSlice::FinishCut() {
    cut = TargetCut();
    if (IsComplete()) surface = Surface::Original;
}

void BuildableSlice::OnStep(int, bool) {
    if (buildRoutine.IsRunning()) return;  // the running reveal picks the new Step up
    if (IsActiveAndEnabled()) buildRoutine = StartRoutine(Reveal());
    if (!buildRoutine.IsRunning() && BeginReveal()) FinishCut();  // no routines here: show it at once
}

engine::Routine BuildableSlice::Reveal() {
    if (!BeginReveal()) co_return;
    const float tolerance = CutTolerance();
    while (true) {
        const float target = TargetCut();
        // Capped at one, so a long frame lands on the target instead of swinging past it.
        const float rate = std::min(1.0f, static_cast<float>(engine::Time::FrameTime()) * 10.0f);
        cut += (target - cut) * rate;
        co_await engine::NextFrame();
        if (std::abs(cut - target) <= tolerance) {
            cut = target;
            // Steps bought during the last frame move the target on; keep easing toward it.
            if (TargetCut() != target) continue;
            FinishCut();
            co_return;
        }
    }
}

}  // namespace Gameplay::Buildables
