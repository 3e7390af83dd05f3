#pragma once
// What the boost widgets ask of the boosts controller: whether it is up, and a boost's usage record.

#include "economy/boosts_controller.h"
#include "framework/init_framework.h"

namespace UI::Boosts {

inline bool BoostsReady() {
    return Gameplay::BoostsController::IsInstanced() &&
           Common::InitFramework::IsInitialized(Gameplay::BoostsController::Instance());
}

// The usage record of a loaded boost, or null (no controller yet, or a boost without one).
inline Gameplay::BoostsController::UsageInfo* UsageOf(const Data::Boosts::Boost* boost) {
    if (!boost || !Gameplay::BoostsController::IsInstanced()) return nullptr;
    Gameplay::BoostsController::UsageInfo* usage = nullptr;
    return Gameplay::BoostsController::Instance()->TryGet(boost, usage) ? usage : nullptr;
}

}  // namespace UI::Boosts
