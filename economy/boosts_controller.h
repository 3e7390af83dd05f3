#pragma once
// Boosts: definitions, usage and advert cooldowns, and their effects.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Data {
class Progress;
}

namespace Gameplay {

// Start-up entry point only: the start-up sequence initialises this controller in its fixed order; its
// own behaviour arrives with the controller's feature work.
class BoostsController : public Movrelle::Helpers::Singletons::SingletonBehaviour<BoostsController>, public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.BoostsController";
    void Init(Data::Progress* progress) {
        (void)progress;
        Common::InitFramework::SetInitialized(this);
    }
};

}  // namespace Gameplay
