#pragma once
// The definition of a parameter-driven state machine, shared by every Animator that uses it: named
// parameters with defaults, states that play clips, and transitions taken when their conditions hold.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorController {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float defaultValue = 0;  // bools and triggers: non-zero is set
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;  // If / IfNot for bools and triggers; the rest compare with `threshold`
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state (checked before the current state's own)
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        // With an exit time, the transition waits until the state's normalised time reaches it.
        bool hasExitTime = false;
        float exitTime = 1;
        // Any-state transitions may lead into the state that plays already (restarting it) only when set.
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        ClipPtr clip;  // may be empty: a state that only waits
        float speed = 1;
        std::string speedParameter;  // a float parameter that multiplies the speed, if named
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // empty: the first state

    const State* FindState(std::string_view name) const {
        for (const auto& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
