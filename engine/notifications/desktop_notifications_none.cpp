// The desktop back end of builds without D-Bus: there is none, so the game logs its notifications.

#include "engine/notifications/desktop_notifications.h"

namespace engine {

bool DesktopNotificationsBuiltIn() { return false; }

std::unique_ptr<LocalNotifications> OpenDesktopNotifications(const DesktopNotificationsOptions&, std::string* error) {
    if (error) *error = "this build has no D-Bus support";
    return nullptr;
}

}  // namespace engine
