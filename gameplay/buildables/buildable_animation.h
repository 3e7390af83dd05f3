#pragma once
// A piece that plays an authored clip, one whole second of the clip per step: a clip of 7.9 s takes 7
// steps. A purchase plays the clip on to the new step over stepDuration seconds; a replay jumps there.
//
// The clip itself is content: a renderer samples it at ClipTime() (0 … ClipLength()).

#include <vector>

#include "gameplay/buildables/buildable.h"

namespace Gameplay::Buildables {

class BuildableAnimation : public Buildable {
public:
    // --- authored
    float stepDuration = 0.5f;
    float clipLength = 1.0f;  // seconds
    // The model's box in the piece's local space.
    Box localBounds{glm::vec3(0.0f), glm::vec3(1.0f)};

    // One step per whole second of the clip.
    int StepsCount() const override;
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }
    Box GetBounds() const override;

    // --- the clip's playback state
    float ClipLength() const { return clipLength; }
    float ClipTime() const { return clipTime; }
    float ClipSpeed() const { return clipSpeed; }
    // Clip time = t seconds, speed 0.
    void SeekAnimation(float t);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnStep(int shownStep, bool animated) override;

private:
    engine::Routine HoldAfterStart();
    engine::Routine FinalizeAnimation();

    engine::RoutineHandle finalizeRoutine;
    float clipTime = 0;
    float clipSpeed = 0;
    bool visible = true;
};

}  // namespace Gameplay::Buildables
