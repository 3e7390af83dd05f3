#pragma once
// Process-wide state of the game (what C# would keep in static fields) that starts afresh with every new
// engine, so one run never sees another run's objects or flags.

#include "engine/engine.h"

namespace engine {

// The one State value for Tag, reset to State{} whenever a new engine starts.
template <class Tag, class State>
State& FreshStatic() {
    static State state;
    static const bool resetRegistered = [] {
        Engine::AddStaticReset([] { state = State{}; });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace engine
