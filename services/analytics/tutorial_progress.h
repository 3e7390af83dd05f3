#pragma once
// How far the tutorial has come, for analytics: the tutorial sits above analytics, so it reports here.
// The tutorial calls Report once it exists (with whether its last scenario is finalised) and again
// when its last scenario is finalised; analytics reads and listens. Reset with every new engine.

#include "engine/event.h"

namespace Utils {

class TutorialProgress {
public:
    // The tutorial exists this run.
    static bool Exists();
    // Its last scenario is finalised.
    static bool IsFinalized();
    // Raised when Report turns IsFinalized from false to true.
    static engine::Event<>& OnFinalized();
    static void Report(bool lastScenarioFinalized);
};

}  // namespace Utils
