#include "framework/init_framework.h"

#include "engine/engine.h"

namespace Common {

std::unordered_set<uint64_t>& InitFramework::Initialized() {
    static std::unordered_set<uint64_t> initialized;
    static bool resetRegistered = [] {
        engine::Engine::AddStaticReset([] { initialized.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return initialized;
}

void InitFramework::SetInitialized(IInitIndicator* indicator) {
    if (!indicator) return;
    Initialized().insert(indicator->InitIdentity());
    indicator->OnInitialized().Raise();
}

bool InitFramework::IsInitialized(const IInitIndicator* indicator) {
    return indicator && Initialized().count(indicator->InitIdentity()) > 0;
}

void InitFramework::ResetForNewEngine() { Initialized().clear(); }

}  // namespace Common
