#pragma once
// Local notifications on a Linux desktop, over the session D-Bus:
// - while the game runs (in the foreground or not), a notification due is shown at its time by the
//   desktop's notification service (org.freedesktop.Notifications);
// - when the game quits, each notification still to come becomes a transient timer of the user's
//   service manager (org.freedesktop.systemd1 on the same bus), which shows it at its time through
//   busctl and repeats it, so it reaches the player with the game closed;
// - cancelling closes what this run showed and stops the timers that any earlier run left.
// Without a service manager on the bus, what is still to come at the quit is logged with its time and
// text. Calls wait at most callTimeoutSeconds for an answer; a failed call is logged, never fatal.

#include <memory>
#include <string>

#include "engine/notifications/local_notifications.h"

namespace engine {

struct DesktopNotificationsOptions {
    // The bus to use; empty: the session bus of the environment (DBUS_SESSION_BUS_ADDRESS, else
    // $XDG_RUNTIME_DIR/bus).
    std::string busAddress;
    std::string appName = "Landmarks";
    // The icon's theme name and the desktop entry the game is installed under.
    std::string appIcon = "org.landmarks.game";
    std::string desktopEntry = "org.landmarks.game";
    // Names of the timer and service units handed to the service manager start with this.
    std::string unitPrefix = "landmarks-notification";
    // The program the timers run to show a notification; empty: busctl found on PATH.
    std::string busctlPath;
    double callTimeoutSeconds = 2;
};

// False when the game was built without D-Bus support.
bool DesktopNotificationsBuiltIn();
// The desktop back end, or none (with the reason in error) when the bus cannot be reached.
std::unique_ptr<LocalNotifications> OpenDesktopNotifications(const DesktopNotificationsOptions& options, std::string* error);

}  // namespace engine
