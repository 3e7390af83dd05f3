/*
 * Serves the current engine's frame times, or one shared static fallback.
 */
#include "engine/time.h"

#include "engine/engine.h"

namespace engine {

TimeState& Time::State() {
    static TimeState fallback;
    return Engine::HasCurrent() ? Engine::Current().TimeData() : fallback;
}

}  // namespace engine
