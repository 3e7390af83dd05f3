/*
 * Holds the tutorial's state for the running engine and announces its completion to listeners.
 */
#include "services/analytics/tutorial_progress.h"

#include "engine/fresh_static.h"

namespace Utils {
namespace {

struct State {
    bool exists = false;
    bool finalized = false;
    engine::Event<> onFinalized;
};
State& Progress() { return engine::FreshStatic<TutorialProgress, State>(); }

}  // namespace

bool TutorialProgress::Exists() { return Progress().exists; }
bool TutorialProgress::IsFinalized() { return Progress().finalized; }
engine::Event<>& TutorialProgress::OnFinalized() { return Progress().onFinalized; }

void TutorialProgress::Report(bool lastScenarioFinalized) {
    State& state = Progress();
    state.exists = true;
    // Compared before the old value is overwritten: a repeated true raises nothing.
    const bool newlyFinalized = lastScenarioFinalized && !state.finalized;
    state.finalized = lastScenarioFinalized;
    // Raised last, so a listener that asks IsFinalized already gets true.
    if (newlyFinalized) state.onFinalized.Raise();
}

}  // namespace Utils
