#pragma once
// Local notifications: texts the system shows the player at a given time, also while the game is in the
// background or closed. The game registers a channel, schedules notifications on it and cancels them
// all; the back end decides how they reach the player (the desktop's notification service, a timer of
// the user's service manager after the game has quit, or only the log).
//
// The back end in use is process-wide, like the web transport; the engine polls it once a frame (due
// notifications are shown then) and hands it over when the quit has been delivered to every
// component, so notifications scheduled by the quit handling are handed over too. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 0 (none) to 5 (most urgent); 3 is the usual level.
    int importance = 3;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string body;
    double fireTime = 0;        // seconds since 1970-01-01 UTC, on the device clock
    double repeatInterval = 0;  // seconds between repeats; 0 shows it once
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // False (and logged) for a channel that was not registered or a time that is not finite.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    // Every notification of the app: those still to come, those shown and those handed over.
    virtual void CancelAll() = 0;
    // The notifications still to come, in the order they were scheduled.
    virtual std::vector<LocalNotification> Pending() const = 0;
    // Shows what is due by utcNow; the engine calls it once a frame.
    virtual void Poll(double utcNow) = 0;
    // The app has quit: what is still to come goes to whatever outlives the app.
    virtual void HandOver(double utcNow) = 0;
};

// Notifications kept by a back end until they are due; a repeating one stays, moved to its next time.
class NotificationQueue {
public:
    void RegisterChannel(const NotificationChannel& channel);
    const NotificationChannel* FindChannel(const std::string& id) const;
    // False, with the reason, for an unknown channel or a time or interval that is not finite.
    bool Add(const LocalNotification& notification, std::string* reason);
    // The notifications due by now, each once however long ago it fell due (an app asleep for a week
    // shows a daily reminder once, not seven times).
    std::vector<LocalNotification> TakeDue(double now);
    void Clear() { pending_.clear(); }
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    // The first time after now at which a notification fires: its own, or a repeat of it.
    static double NextFireTime(const LocalNotification& notification, double now);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
};

// The back end without any way to show a notification: it logs each one with its time and text.
class LoggedNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    bool Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override { return queue_.Pending(); }
    void Poll(double utcNow) override;
    void HandOver(double utcNow) override;

private:
    NotificationQueue queue_;
};

class Notifications {
public:
    // The back end in use: LoggedNotifications until one is set.
    static LocalNotifications& Get();
    static void Set(std::unique_ptr<LocalNotifications> backEnd);
    // Back to a fresh LoggedNotifications.
    static void Reset();
    // Called by the engine: once a frame, and once the quit has been delivered.
    static void Poll();
    static void HandOver();
    // "2026-05-01 14:00:00 UTC" for seconds since 1970 (whole seconds).
    static std::string UtcText(double utcSeconds);
    // "title / body" with line breaks and other control characters shown as spaces, for the log.
    static std::string LogText(const LocalNotification& notification);
};

}  // namespace engine
