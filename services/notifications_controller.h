#pragma once
// Local notifications: the daily bank reminder.

#include <string_view>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Utils {

// Start-up entry point only: the start-up sequence initialises this controller in its fixed order; its
// own behaviour arrives with the controller's feature work.
class NotificationsController : public Movrelle::Helpers::Singletons::SingletonBehaviour<NotificationsController> {
public:
    static constexpr std::string_view FullTypeName = "Utils.NotificationsController";
    void Init() {}
};

}  // namespace Utils
