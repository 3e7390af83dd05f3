#pragma once
// Process-wide state of the game (what C# would keep in static fields) that starts afresh with every new
// engine, so one run never sees another run's objects or flags. This is the one way the game keeps such
// state: whatever must not outlive an engine lives in a FreshStatic.

#include <memory>

#include "engine/engine.h"

namespace engine {

// The one State value for Tag. When a new engine starts, the old value ends (its destructor runs, so it
// can let go of what it held) and a default-constructed one takes its place, at the same address.
template <class Tag, class State = Tag>
State& FreshStatic() {
    static State state;
    static const bool resetRegistered = [] {
        Engine::AddStaticReset([] {
            std::destroy_at(&state);
            std::construct_at(&state);
        });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace engine
