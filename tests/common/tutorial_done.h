#pragma once
// A player who has been through the tutorial. Tests of other features start as one, so the tutorial's
// pages, hints and hidden buttons stay out of their way; the tutorial's own tests start as a new player.

#include "engine/engine.h"
#include "ui/tutorial/tutorial.h"

namespace testing_support {

inline void FinishTutorial(engine::Engine& engine) { UI::Tutorial::Tutorial::MarkAllFinished(engine.GetSettings()); }

}  // namespace testing_support
