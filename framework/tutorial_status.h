#pragma once
// The tutorial as the parts of the game below the UI see it (analytics): whether a tutorial
// accompanies this game, whether its last scenario is finished, and each scenario as it finishes.
// The tutorial itself lives in the UI and reports here; nothing here knows its scenarios.

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace Common {

class TutorialStatus {
public:
    // True while a tutorial object is alive.
    static bool Exists();
    // Whether the tutorial's last scenario is finished; false without a tutorial.
    static bool IsLastScenarioFinalized();
    // Raised with a scenario's name each time one finishes, and whether it was the last one.
    static engine::Event<const std::string&, bool>& OnScenarioFinished();

    // Called by the tutorial: it is the one that answers from now on, until it is destroyed.
    static void Register(const engine::Object& tutorial, std::function<bool()> lastScenarioFinalized);
    static void ReportFinished(const std::string& scenario, bool last);
};

}  // namespace Common
