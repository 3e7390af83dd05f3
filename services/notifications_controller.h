#pragma once
// The daily bank reminder. When the player leaves the game (focus lost, pause or quit) it schedules one
// local notification, repeated daily, that says how much money a full bank will hold; when the player
// comes back (focus gained, resume) every notification of the game is cancelled. The notifications
// reach the player through the engine's local-notifications back end.
//
// The income controller sits above this layer: the start-up plugs in `offlineIncomeFor`, the offline
// income of a duration, which answers none while no initialised income controller exists.
//
// Switched off by the stored setting "NotificationsEnabled" = 0 or for one run by the command line:
// then nothing is scheduled (cancelling still works, so a reminder of an earlier run is taken back).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/local_notifications.h"
#include "framework/singleton_behaviour.h"

namespace Utils {

class NotificationsController : public Movrelle::Helpers::Singletons::SingletonBehaviour<NotificationsController> {
public:
    static constexpr std::string_view FullTypeName = "Utils.NotificationsController";
    static constexpr std::string_view enabledKey = "NotificationsEnabled";
    static constexpr std::string_view bankMessage = "Message_Bank";
    static constexpr double repeatInterval = 24 * 60 * 60;

    std::function<std::optional<double>(double duration)> offlineIncomeFor;

    // Start-up step: registers the channel. The start's own focus gain came before the start-up made
    // this controller, so Init also does what that focus gain does: it cancels what an earlier run left.
    void Init();
    // Schedules one notification delay seconds from now (nothing below 1 s), its title and body the
    // translations of messageId + "_Title" and + "_Body" filled with formatArgs.
    void Schedule(float delay, std::string_view messageId, const std::vector<std::string>& formatArgs);
    void UnscheduleAll();

    bool IsBankScheduled() const { return bankScheduled; }
    const engine::NotificationChannel& Channel() const { return channel; }
    // The stored setting, and the command line's switch for this run.
    bool IsEnabled() const;
    static void SetSwitchedOffForRun(bool off);

protected:
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override { OnAppFocus(!paused); }
    void OnAppQuit() override;

private:
    void OnFocusLost();

    bool bankScheduled = false;
    engine::NotificationChannel channel;
};

}  // namespace Utils
