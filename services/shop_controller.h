#pragma once
// The store: real-money products that hand their boosts over.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_scriptable_object.h"

namespace Gameplay {

// Start-up entry point only: the start-up sequence initialises the store in its fixed order; the store
// itself (catalogue, purchases, readiness report) arrives with its feature work.
class ShopController : public Movrelle::Helpers::Singletons::SingletonScriptableObject<ShopController>,
                       public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.ShopController";
    void Init() {}
};

}  // namespace Gameplay
