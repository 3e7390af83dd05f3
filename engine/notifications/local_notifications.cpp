/*
 * Keeps scheduled notifications until they fall due and gives the game one place to reach
 * whichever back end delivers them. The queue checks, stores and releases notifications by time
 * and shows nothing itself; the logging back end here wraps it and writes to the log what it
 * cannot show. The static Notifications functions forward to the current back end with the
 * device's UTC time, so Poll has to be called regularly while the game runs and HandOver when it
 * quits.
 */
#include "engine/notifications/local_notifications.h"

#include <cmath>
#include <ctime>

#include "engine/device.h"
#include "engine/log.h"

namespace engine {
namespace {

// Null until the first Get, Set or Reset; being local to the function, it is built on first use.
std::unique_ptr<LocalNotifications>& BackEnd() {
    static std::unique_ptr<LocalNotifications> backEnd;
    return backEnd;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f s", s);
    return text;
}

}  // namespace

// A known id is overwritten in place, so registering again updates the channel without a
// duplicate.
void NotificationQueue::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& known : channels_) {
        if (known.id == channel.id) {
            known = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

// The pointer leads into channels_; use it before the next RegisterChannel.
const NotificationChannel* NotificationQueue::FindChannel(const std::string& id) const {
    for (const NotificationChannel& channel : channels_)
        if (channel.id == id) return &channel;
    return nullptr;
}

// The channel must be registered first. A time already past is accepted and falls due at the next
// TakeDue.
bool NotificationQueue::Add(const LocalNotification& notification, std::string* reason) {
    if (!FindChannel(notification.channelId)) {
        if (reason) *reason = "no channel \"" + notification.channelId + "\" was registered";
        return false;
    }
    // NaN has to be caught here, since its comparisons are false and would make the entry look due
    // at once.
    if (!std::isfinite(notification.fireTime) || !std::isfinite(notification.repeatInterval) || notification.repeatInterval < 0) {
        if (reason) *reason = "its time or repeat interval is not a finite number of seconds";
        return false;
    }
    pending_.push_back(notification);
    return true;
}

// The result for a repeating entry lies after `now`. First due at 100 and repeating every 60, at
// 250 it gives floor(150 / 60) + 1 = 3 periods, so 280; at exactly 220 it also gives 280.
double NotificationQueue::NextFireTime(const LocalNotification& notification, double now) {
    if (notification.fireTime > now || notification.repeatInterval <= 0) return notification.fireTime;
    const double periods = std::floor((now - notification.fireTime) / notification.repeatInterval) + 1;
    return notification.fireTime + periods * notification.repeatInterval;
}

// Several missed repeats yield a single showing, because the entry jumps straight past `now`.
// One-time entries leave the queue.
std::vector<LocalNotification> NotificationQueue::TakeDue(double now) {
    std::vector<LocalNotification> due;
    std::erase_if(pending_, [&](LocalNotification& n) {
        if (n.fireTime > now) return false;
        // Copied before the time moves on, so the caller sees the time that fell due.
        due.push_back(n);
        if (n.repeatInterval <= 0) return true;
        n.fireTime = NextFireTime(n, now);
        return false;
    });
    return due;
}

void LoggedNotifications::RegisterChannel(const NotificationChannel& channel) {
    queue_.RegisterChannel(channel);
    Log::Info("Notifications: channel \"" + channel.id + "\" registered (no notification service: notifications are logged only)");
}

bool LoggedNotifications::Schedule(const LocalNotification& notification) {
    std::string reason;
    if (!queue_.Add(notification, &reason)) {
        Log::Warning("Notifications: not scheduled, " + reason + ": " + Notifications::LogText(notification));
        return false;
    }
    Log::Info("Notifications: scheduled for " + Notifications::UtcText(notification.fireTime) +
              (notification.repeatInterval > 0 ? ", then every " + Seconds(notification.repeatInterval) : std::string()) +
              ": " + Notifications::LogText(notification));
    return true;
}

void LoggedNotifications::CancelAll() {
    if (!queue_.Pending().empty())
        Log::Info("Notifications: cancelled " + std::to_string(queue_.Pending().size()) + " still to come");
    queue_.Clear();
}

void LoggedNotifications::Poll(double utcNow) {
    for (const LocalNotification& n : queue_.TakeDue(utcNow))
        Log::Info("Notifications: due now, nothing can show it: " + Notifications::LogText(n));
}

void LoggedNotifications::HandOver(double utcNow) {
    for (const LocalNotification& n : queue_.Pending())
        Log::Info("Notifications: the game has quit; nothing will show the notification due " +
                  Notifications::UtcText(NotificationQueue::NextFireTime(n, utcNow)) + ": " + Notifications::LogText(n));
}

// Falls back to logging when nothing is set, even after Set was given null, so callers need no
// check.
LocalNotifications& Notifications::Get() {
    auto& backEnd = BackEnd();
    if (!backEnd) backEnd = std::make_unique<LoggedNotifications>();
    return *backEnd;
}

// Destroys the former back end along with its queue and channels; references from Get end here.
void Notifications::Set(std::unique_ptr<LocalNotifications> backEnd) { BackEnd() = std::move(backEnd); }
void Notifications::Reset() { BackEnd() = std::make_unique<LoggedNotifications>(); }
void Notifications::Poll() { Get().Poll(Device::UtcNow()); }
void Notifications::HandOver() { Get().HandOver(Device::UtcNow()); }

// The desktop back end also uses this text as a timer's calendar time, so the format must stay
// readable to systemd.
std::string Notifications::UtcText(double utcSeconds) {
    if (!std::isfinite(utcSeconds)) return "never";
    // floor keeps times before 1970 right: -0.5 becomes -1, where a bare cast would give 0.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return "never";
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

std::string Notifications::LogText(const LocalNotification& notification) {
    std::string text = notification.title + " / " + notification.body;
    // Control characters become spaces, so a text stays on one log line. The unsigned cast spares
    // UTF-8 bytes, which are negative where char is signed.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

}  // namespace engine
