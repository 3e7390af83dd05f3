#include "gameplay/buildables/buildable_slice.h"
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace Gameplay::Buildables {

Box BuildableSlice::GetBounds() const { return localBounds.Transformed(Owner().WorldMatrix()); }

bool BuildableSlice::TryGetBuiltBounds(Box& box) const {
    if (Step() <= 0) return false;
    // The shown side is where dot(point, cutDirection) <= cut: the box's corners there and the points
    // where its edges cross the cut.
    const glm::vec3 lo = localBounds.Min(), hi = localBounds.Max();
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = glm::vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const float cutAt = TargetCut();
    bool any = false;
    Box shown;
    auto take = [&](const glm::vec3& p) {
        if (any) shown.Encapsulate(p); else shown = Box(p, glm::vec3(0.0f));
        any = true;
    };
    for (int i = 0; i < 8; ++i) {
        const float a = glm::dot(corners[i], cutDirection) - cutAt;
        if (a <= 0) take(corners[i]);
        for (int axis = 1; axis < 8; axis <<= 1) {  // the edges from this corner toward a higher one
            if (i & axis) continue;
            const glm::vec3& other = corners[i | axis];
            const float b = glm::dot(other, cutDirection) - cutAt;
            if ((a < 0) != (b < 0) && a != b) take(corners[i] + (other - corners[i]) * (a / (a - b)));
        }
    }
    if (!any) return false;
    box = shown.Transformed(Owner().WorldMatrix());
    return true;
}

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
    if (buildRoutine.IsRunning()) {
        engine::Audio::Play("slice");
        return;
    }
    buildRoutine = {};  // let go of a reveal that ended at once, so that its memory serves the next one
    if (BeginReveal()) FinishCut();  // no routines here: show it at once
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
            buildRoutine = {};  // let go of the finished routine, so that its memory serves the next one
            co_return;
        }
    }
}

}  // namespace Gameplay::Buildables
