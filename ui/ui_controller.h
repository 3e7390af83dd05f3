#pragma once
// The gameplay UI root.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace UI {

// Start-up entry point only: the start-up sequence initialises this controller in its fixed order; its
// own behaviour arrives with the controller's feature work.
class UIController : public Movrelle::Helpers::Singletons::SingletonBehaviour<UIController> {
public:
    static constexpr std::string_view FullTypeName = "UI.UIController";
    bool Destroyable() const override { return true; }
    void Init() {}
};

}  // namespace UI
