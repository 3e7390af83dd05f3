/*
 * Remembers reported indicators by identity number, so the set never holds a pointer to a
 * destroyed one.
 */
#include "framework/init_framework.h"

#include "engine/fresh_static.h"

namespace Common {

std::unordered_set<uint64_t>& InitFramework::Initialized() {
    struct Tag;
    return engine::FreshStatic<Tag, std::unordered_set<uint64_t>>();
}

void InitFramework::SetInitialized(IInitIndicator* indicator) {
    if (!indicator) return;
    // Recorded before raising, so an AfterInit made inside a callback runs at once.
    Initialized().insert(indicator->InitIdentity());
    indicator->OnInitialized().Raise();
}

bool InitFramework::IsInitialized(const IInitIndicator* indicator) {
    return indicator && Initialized().count(indicator->InitIdentity()) > 0;
}

void InitFramework::ResetForNewEngine() { Initialized().clear(); }

}  // namespace Common
