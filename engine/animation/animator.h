#pragma once
// Runs an AnimatorController on its object: keeps the parameter values, plays the current state's
// clip and takes transitions.
//
// Each frame, in the late per-frame hook: the current state advances by frame time × Speed() × the
// state's speed (× its speed parameter), its clip is sampled, clip events passed are raised, and then
// at most one transition is taken, the first whose conditions hold (any-state transitions first, then
// those of the current state, in the order given). Taking a transition consumes the triggers its
// conditions used, switches at once (no blending) and samples the new state's first pose.
// A trigger that no transition used stays set until one does or ResetTrigger clears it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_sampler.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/time.h"

namespace engine {

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    explicit Animator(ControllerPtr controller) { SetController(std::move(controller)); }

    // Starts over in the default state with the default parameter values.
    void SetController(ControllerPtr controller);
    const ControllerPtr& Controller() const { return controller_; }

    // Setting or reading a parameter the controller does not have logs a warning and does nothing.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return FindParameter(name) >= 0; }

    // Playback rate of the whole machine.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Jumps to a state now, at a normalised time; false for a name the controller does not have.
    bool Play(std::string_view state, float normalizedTime = 0);
    const std::string& CurrentState() const { return current_ ? current_->name : empty_; }
    bool IsInState(std::string_view name) const { return current_ && current_->name == name; }
    // Seconds in the current state (times its speeds) and the same over its clip length.
    double StateTime() const { return time_; }
    double NormalizedTime() const;

    // Raised with the state's name when a state is entered, and with an event's name at clip times.
    Event<const std::string&> OnStateEntered;
    Event<const std::string&> OnClipEvent;

    // One step of the machine (the late hook calls it with the frame time).
    void Advance(double dt);

protected:
    void OnLateFrame() override { Advance(Time::FrameTime()); }

private:
    int FindParameter(std::string_view name) const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    bool Holds(const AnimatorController::Condition& c) const;
    const AnimatorController::Transition* ReadyTransition() const;
    void Enter(const AnimatorController::State& state, double time);
    void SampleCurrent();
    float StateSpeed() const;

    ControllerPtr controller_;
    std::vector<float> values_;  // one per parameter of the controller
    const AnimatorController::State* current_ = nullptr;
    double time_ = 0;
    bool justEntered_ = true;  // events at the very start of a state are raised on its first step
    float speed_ = 1;
    ClipSampler sampler_;
    std::string empty_;
};

}  // namespace engine
