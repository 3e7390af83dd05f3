#pragma once
// Shared waits for routines, so that a loop does not build a new wait object every pass:
//   co_await Movrelle::Helpers::WaitFor::Second;

#include "engine/routine.h"

namespace Movrelle::Helpers {

struct WaitFor {
    // The next fixed step.
    static inline const engine::NextFixedStep FixedUpdate{};
    // The end of the current frame.
    static inline const engine::EndOfFrame EndOfFrame{};
    // One second of game time (stands still at time scale 0).
    static inline const engine::WaitSeconds Second{1.0};
};

}  // namespace Movrelle::Helpers
