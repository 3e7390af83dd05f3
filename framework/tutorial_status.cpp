/*
 * Keeps the tutorial's record in one State reached through Current(): Register stores the object
 * and its callback, the queries read them, and ReportFinished raises the event that
 * OnScenarioFinished hands out.
 */
#include "framework/tutorial_status.h"

#include "engine/fresh_static.h"

namespace Common {
namespace {

struct State {
    engine::Ref<engine::Object> tutorial;
    std::function<bool()> lastScenarioFinalized;
    engine::Event<const std::string&, bool> onScenarioFinished;
};
struct StateTag {};

State& Current() { return engine::FreshStatic<StateTag, State>(); }

}  // namespace

bool TutorialStatus::Exists() { return static_cast<bool>(Current().tutorial); }

bool TutorialStatus::IsLastScenarioFinalized() {
    State& s = Current();
    // The object is tested before the callback, so a callback left behind by a destroyed tutorial
    // is not called; an empty callback gives false.
    return s.tutorial && s.lastScenarioFinalized && s.lastScenarioFinalized();
}

engine::Event<const std::string&, bool>& TutorialStatus::OnScenarioFinished() { return Current().onScenarioFinished; }

void TutorialStatus::Register(const engine::Object& tutorial, std::function<bool()> lastScenarioFinalized) {
    State& s = Current();
    s.tutorial = const_cast<engine::Object*>(&tutorial);
    s.lastScenarioFinalized = std::move(lastScenarioFinalized);
}

void TutorialStatus::ReportFinished(const std::string& scenario, bool last) { Current().onScenarioFinished.Raise(scenario, last); }

}  // namespace Common
