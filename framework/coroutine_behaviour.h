#pragma once
// Routine host for data assets, which cannot run routines themselves (the balance download, the save
// loop). It survives scene loads.

#include "framework/singleton_behaviour.h"

namespace Common {

class CoroutineBehaviour : public Movrelle::Helpers::Singletons::SingletonBehaviour<CoroutineBehaviour> {
public:
    static constexpr std::string_view FullTypeName = "Common.CoroutineBehaviour";
};

}  // namespace Common
