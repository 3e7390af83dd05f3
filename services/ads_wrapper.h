#pragma once
// The advert facade of the game.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Common {

// Start-up entry point only: the start-up sequence initialises this controller in its fixed order; its
// own behaviour arrives with the controller's feature work.
class AdsWrapper : public Movrelle::Helpers::Singletons::SingletonBehaviour<AdsWrapper> {
public:
    static constexpr std::string_view FullTypeName = "Common.AdsWrapper";
    void Init() {}
};

}  // namespace Common
