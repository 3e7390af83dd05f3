/*
 * Applies a component's own switch and ties its routines to the engine's scheduler.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnCreate or after destruction only the flag changes, and no hook runs.
    if (!owner_ || destroyed_ || !created_) return;
    if (enabled && owner_->ActiveInHierarchy() && !enabledState_) {
        // Set before the hook, so OnEnable can start routines, and disabling from inside it still
        // runs OnDisable.
        enabledState_ = true;
        Engine::Current().ComponentEnabled(this);
        OnEnable();
    } else if (!enabled && enabledState_) {
        enabledState_ = false;
        Engine::Current().ComponentDisabled(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!enabledState_) {
        Log::Error("A routine cannot start on '" + (owner_ ? owner_->Name() : std::string("?")) +
                   "': the object is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

}  // namespace engine
