#pragma once
// Income: soft money every second from built steps, taps, and offline income.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

// Start-up entry point only: the start-up sequence initialises this controller in its fixed order; its
// own behaviour arrives with the controller's feature work.
class IncomeController : public Movrelle::Helpers::Singletons::SingletonBehaviour<IncomeController>, public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.IncomeController";
    bool Destroyable() const override { return false; }
    // Reports initialised at the end of the first initialisation only.
    void Init() {
        if (!Common::InitFramework::IsInitialized(this)) Common::InitFramework::SetInitialized(this);
    }
};

}  // namespace Gameplay
