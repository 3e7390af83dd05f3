#pragma once
// A model revealed by a cutting plane that moves through it: at step 0 the cut stands at cutRange.x, at
// the last step at cutRange.y, and in between it eases toward lerp(x, y, Step / StepsCount) with a time
// constant of 0.1 s. The slice material hides the part of the model beyond the plane; when the slice is
// finished the model gets its own material back.

#include <glm/glm.hpp>
#include <string_view>

#include "gameplay/buildables/buildable.h"

namespace Gameplay::Buildables {

class BuildableSlice : public Buildable {
public:
    static constexpr std::string_view propCut = "_Cut";
    static constexpr std::string_view propCutDirection = "_CutDirection";

    enum class Surface { None, Slice, Original };

    // --- authored
    int stepsCount = 10;
    glm::vec2 cutRange{-1, 1};
    glm::vec3 cutDirection{0, 1, 0};
    // The model's box in the piece's local space.
    Box localBounds{glm::vec3(0.0f), glm::vec3(1.0f)};

    int StepsCount() const override { return stepsCount; }
    bool Visible() const override { return rendererEnabled; }
    // Slices take no part in see-through: the renderer is switched on whatever the value.
    void SetVisible(bool) override { rendererEnabled = true; }
    Box GetBounds() const override;
    // The part of the model's box on the shown side of the cut that the owned steps aim at.
    bool TryGetBuiltBounds(Box& box) const override;

    // --- what a renderer reads
    bool RendererEnabled() const { return rendererEnabled; }
    Surface CurrentSurface() const { return surface; }
    // "_Cut" and "_CutDirection" of the slice material (meaningful while the surface is Slice).
    float Cut() const { return cut; }
    glm::vec3 CutDirection() const { return cutDirection; }
    bool IsRevealing() const { return buildRoutine.IsRunning(); }
    // The cut that the current Step aims at.
    float TargetCut() const;
    // How close the eased cut must come to its target before it snaps.
    float CutTolerance() const;

    // Keeps cutDirection a unit vector (up when it is too short to tell).
    void Validate();

protected:
    void OnCreate() override;
    void OnStep(int shownStep, bool animated) override;

private:
    engine::Routine Reveal();
    // Starts the slice material on first use; false when the slice has its own material back.
    bool BeginReveal();
    void FinishCut();

    engine::RoutineHandle buildRoutine;
    Surface surface = Surface::None;
    float cut = 0;
    bool rendererEnabled = false;
};

}  // namespace Gameplay::Buildables
