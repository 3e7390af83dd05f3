/*
 * Steps a state machine over a shared controller definition. Advance moves the current state's
 * time, samples its clip, raises passed events and then looks for one ready transition, which goes
 * through Enter just as a direct Play does. Parameter values of every type sit in one float array,
 * matched by index to the controller's parameter list. The current state is a pointer into the
 * controller, so it is valid only while that controller is held.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

using Type = AnimatorParameterType;
using Mode = AnimatorController::Condition::Mode;

void Animator::SetController(ControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    // The old pointer leads into the previous controller, which the assignment above may have
    // released.
    current_ = nullptr;
    time_ = 0;
    sampler_.Reset();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    const AnimatorController::State* start = controller_->FindState(controller_->defaultState);
    // An unknown default name falls back to the first state just as an empty one does. The state
    // is only selected here: no pose is sampled and OnStateEntered is not raised.
    if (!start && !controller_->states.empty()) start = &controller_->states.front();
    current_ = start;
}

// --- parameters -----------------------------------------------------------------------------------------

int Animator::FindParameter(std::string_view name) const {
    if (!controller_) return -1;
    const auto& ps = controller_->parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    const int i = FindParameter(name);
    // A trigger also passes where a bool is asked for, so SetBool and GetBool work on triggers,
    // but SetTrigger does not accept a bool.
    const bool fits = i >= 0 && (controller_->parameters[static_cast<size_t>(i)].type == type ||
                                 (type == Type::Bool && controller_->parameters[static_cast<size_t>(i)].type == Type::Trigger));
    if (!fits) {
        Log::Warning(std::string("Animator on '") + (IsAlive() ? Owner().Name() : "?") + "' has no " + what +
                     " parameter '" + std::string(name) + "'");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, Type::Bool, "bool"); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, Type::Float, "float"); i >= 0) values_[static_cast<size_t>(i)] = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly only up to 16777216; 16777217 would be stored as
    // 16777216.
    if (int i = Parameter(name, Type::Int, "int"); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, Type::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, Type::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, Type::Bool, "bool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, Type::Float, "float");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, Type::Int, "int");
    // The cast drops the fraction, so an int parameter with a default of 2.7 reads as 2.
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

// --- states and transitions -----------------------------------------------------------------------------

double Animator::NormalizedTime() const {
    // The result is not wrapped: 5 seconds into a 2 second clip is 2.5. A state without a clip
    // stays at 0 and so never reaches an exit time above 0.
    if (!current_ || !current_->clip || current_->clip->length <= 0) return 0;
    return time_ / current_->clip->length;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("Animator on '" + Owner().Name() + "' has no state '" + std::string(state) + "'");
        return false;
    }
    // Half of a 2 second clip starts at 1 second; a state without a clip starts at 0.
    Enter(*s, s->clip ? normalizedTime * s->clip->length : 0);
    return true;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const int i = FindParameter(c.parameter);
    // A missing parameter fails the condition in every mode, IfNot and NotEqual included, and
    // without a warning, since this runs each frame.
    if (i < 0) return false;
    const float v = values_[static_cast<size_t>(i)];
    switch (c.mode) {
        case Mode::If: return v != 0;
        case Mode::IfNot: return v == 0;
        case Mode::Greater: return v > c.threshold;
        case Mode::Less: return v < c.threshold;
        case Mode::Equals: return v == c.threshold;
        case Mode::NotEqual: return v != c.threshold;
    }
    return false;
}

// Reads the controller and the current state unchecked; Advance calls it only after testing both.
const AnimatorController::Transition* Animator::ReadyTransition() const {
    auto ready = [&](const AnimatorController::Transition& t) {
        if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
        if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
        for (const auto& c : t.conditions)
            if (!Holds(c)) return false;
        return true;
    };
    // Without the self check, an any-state transition whose condition stays true would restart its
    // own target on every step.
    for (const auto& t : controller_->transitions)
        if (t.from.empty() && (t.canTransitionToSelf || t.to != current_->name) && ready(t)) return &t;
    for (const auto& t : controller_->transitions)
        if (!t.from.empty() && t.from == current_->name && ready(t)) return &t;
    return nullptr;
}

float Animator::StateSpeed() const {
    // The factors multiply: state speed 2, machine speed 0.5 and a parameter of 1.5 give 1.5. A
    // named parameter that does not exist is left out.
    float s = current_->speed * speed_;
    if (!current_->speedParameter.empty())
        if (int i = FindParameter(current_->speedParameter); i >= 0) s *= values_[static_cast<size_t>(i)];
    return s;
}

void Animator::Enter(const AnimatorController::State& state, double time) {
    current_ = &state;
    time_ = time;
    justEntered_ = true;
    // The new pose is written before the event is raised, so listeners already see the object in
    // the new state.
    SampleCurrent();
    OnStateEntered.Raise(state.name);
}

void Animator::SampleCurrent() {
    if (current_ && current_->clip) sampler_.Sample(Owner(), *current_->clip, WrapClipTime(*current_->clip, time_));
}

void Animator::Advance(double dt) {
    if (!controller_ || !current_) return;
    // On the first step the range starts just below the entry time, so that an event exactly there
    // is raised: entering at 1 second, the range begins at 0.999999999.
    const double from = justEntered_ ? time_ - 1e-9 : time_;
    justEntered_ = false;
    time_ += dt * StateSpeed();
    SampleCurrent();
    // Running backwards or standing still raises nothing.
    if (current_->clip && time_ > from)
        ClipSampler::RaiseEvents(*current_->clip, from, time_, [this](const std::string& e) { OnClipEvent.Raise(e); });
    // Checked after the events, so a parameter set by an event handler can trigger a transition in
    // the same step.
    const AnimatorController::Transition* t = ReadyTransition();
    if (!t) return;
    const AnimatorController::State* next = controller_->FindState(t->to);
    // With an unknown target the state goes on and the triggers stay set.
    if (!next) return;
    for (const auto& c : t->conditions)  // the transition used its triggers up
        if (int i = FindParameter(c.parameter);
            i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == Type::Trigger)
            values_[static_cast<size_t>(i)] = 0;
    // The triggers are cleared by now, so one that an OnStateEntered handler sets is kept for the
    // next step. Time past the exit point is not carried over; the new state begins at 0.
    Enter(*next, 0);
}

}  // namespace engine
