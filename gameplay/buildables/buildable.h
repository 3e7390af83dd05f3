#pragma once
// One visible piece of a building: takes a fixed number of steps and shows how far it has got.
//
// The building hands purchased steps to AddSteps. Steps given without animation show at once; animated
// steps are played out by a routine that keeps a large purchase visibly unfolding step by step, faster
// the bigger the backlog. The kinds (bricks, slices, animations) turn the shown step into geometry in
// OnStep.

#include <unordered_map>

#include "data/color.h"
#include "data/element.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "gameplay/box.h"
#include "gameplay/buildables/color_block.h"
#include "gameplay/buildables/rough_rgba_comparer.h"

namespace Gameplay::Buildables {

class Buildable : public engine::Component {
public:
    enum class PlacementType { Interior = 0, Exterior = 1 };

    // The base pause between played-out steps, in seconds.
    static constexpr float animateStepsDefaultDelay = 0.03125f;

    // --- authored
    const Data::Element* element = nullptr;
    Common::Color color{1, 0, 1, 1};
    PlacementType placement = PlacementType::Interior;

    const Data::Element* Element() const { return element; }
    const Common::Color& Color() const { return color; }
    PlacementType Placement() const { return placement; }

    // Steps owned by the piece, 0 … StepsCount.
    int Step() const { return step; }
    // The step the piece shows; lags behind Step while purchased steps are played out.
    int CurrentAnimationStep() const { return currentAnimationStep; }
    bool IsComplete() const { return step >= StepsCount(); }
    // A piece that takes no steps is complete: 1.
    float CompleteProgress() const;
    bool IsPlayingOut() const { return animateStepsRoutine.IsRunning(); }

    // --- what each kind provides
    virtual int StepsCount() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual Box GetBounds() const = 0;
    // The box of what the piece shows once its owned steps have played out; false while that is
    // nothing. The whole piece unless a kind knows better.
    virtual bool TryGetBuiltBounds(Box& box) const;

    // Places at most `steps` steps, never more than the piece lacks; returns how many it placed.
    int AddSteps(int steps, bool animated);
    // Jumps to a step (clamped), shown at once.
    void SetStep(int newStep);
    // One animated step; false when the piece is full.
    bool AddStep();

    // The shared block for this piece's colour: colours equal to 6 bits per channel share one, which
    // carries the exact colour of the first piece that asked.
    SharedColorBlock GetPropertyBlock() const;
    // Distinct colour blocks handed out since the engine started.
    static size_t PropertyBlockCount();
    // The pause used between played-out steps right now (put back to the default when a play-out ends).
    static float AnimateStepsPause();

protected:
    virtual void OnStep(int shownStep, bool animated) = 0;
    void OnDisable() override;

private:
    engine::Routine AnimateSteps();
    void AdvanceShownStep(int advance);

    int step = 0;
    int currentAnimationStep = 0;
    engine::RoutineHandle animateStepsRoutine;
};

}  // namespace Gameplay::Buildables
