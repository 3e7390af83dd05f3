// The desktop back end on sd-bus (libsystemd). See desktop_notifications.h.

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "engine/notifications/desktop_notifications.h"

namespace engine {
namespace {

constexpr const char* notificationsName = "org.freedesktop.Notifications";
constexpr const char* notificationsPath = "/org/freedesktop/Notifications";
constexpr const char* managerName = "org.freedesktop.systemd1";
constexpr const char* managerPath = "/org/freedesktop/systemd1";
constexpr const char* managerInterface = "org.freedesktop.systemd1.Manager";
// Microseconds in a second: the factor for D-Bus time values, and by itself a span of one second.
constexpr uint64_t microseconds = 1000000;
// Idle connections still receive the odd message (a name owner change); they are drained this often.
constexpr double drainInterval = 1;

// Owns one reference to a message and drops it at scope end, so early returns need no cleanup. The
// sd-bus calls fill `m` as an out parameter; pass the struct by reference, as Call does, because a
// copy would drop the same reference twice.
struct Message {
    sd_bus_message* m = nullptr;
    ~Message() { sd_bus_message_unref(m); }
};
struct Error {
    sd_bus_error e{nullptr, nullptr, 0};  // SD_BUS_ERROR_NULL, which C++ cannot spell
    ~Error() { sd_bus_error_free(&e); }
    // Prefers the D-Bus error name and message when the bus or the called service supplied one;
    // otherwise `r` is a negative errno, so its sign is flipped for strerror.
    std::string Text(int r) const {
        if (sd_bus_error_is_set(&e)) return std::string(e.name) + (e.message ? std::string(": ") + e.message : std::string());
        return std::strerror(-r);
    }
};

// The urgency levels of the notification service: 0 low, 1 normal, 2 critical.
uint8_t UrgencyOf(int importance) { return importance <= 2 ? 0 : 1; }

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c".
std::string EscapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Returns the first executable match as an absolute path, or an empty string, which HandOver takes
// to mean that the program is not installed. An unset or empty PATH falls back to the usual system
// directories.
std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon after it, so npos is cut down to the string's length. With
        // "/usr/bin:/bin" the entries span 0 to 8 and 9 to 13; start then becomes 14, past the
        // size of 13, and the loop ends.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        // Empty and relative entries depend on the current directory, which means nothing to the
        // service manager that will run the result.
        if (!dir.empty() && dir.front() == '/') {
            const std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Schedule only stores in queue_; nothing reaches the desktop until Poll takes what is due and
// shows it, or HandOver turns the rest into timers. Ids from Show collect in shown_ so that
// CancelAll can close them, while timers are found again by their unit names, since the run that
// made them may be long over.
class DesktopNotifications : public LocalNotifications {
public:
    // Takes over the caller's reference to an already started bus; the destructor sends what is
    // still queued before it closes and releases it.
    DesktopNotifications(sd_bus* bus, DesktopNotificationsOptions options) : bus_(bus), options_(std::move(options)) {}
    ~DesktopNotifications() override { sd_bus_flush_close_unref(bus_); }

    void RegisterChannel(const NotificationChannel& channel) override { queue_.RegisterChannel(channel); }

    bool Schedule(const LocalNotification& notification) override {
        std::string reason;
        if (!queue_.Add(notification, &reason)) {
            Log::Warning("Notifications: not scheduled, " + reason + ": " + Notifications::LogText(notification));
            return false;
        }
        Log::Info("Notifications: scheduled for " + Notifications::UtcText(notification.fireTime) + ": " +
                  Notifications::LogText(notification));
        return true;
    }

    std::vector<LocalNotification> Pending() const override { return queue_.Pending(); }

    // Covers the three places a notification can be: waiting in queue_, on screen under an id in
    // shown_, or held by the service manager as a timer.
    void CancelAll() override {
        queue_.Clear();
        for (uint32_t id : shown_) CloseShown(id);
        shown_.clear();
        StopHandedOverTimers();
    }

    void Poll(double utcNow) override {
        for (const LocalNotification& n : queue_.TakeDue(utcNow)) Show(n);
        // Draining is limited by the caller's clock, so frequent Poll calls do not each touch the
        // socket. nextDrain_ starts at 0, which makes the first Poll drain.
        if (utcNow >= nextDrain_) {
            // Each call handles at most one step of work and returns a positive value while there
            // was some, hence the loop; 0 means nothing is left and a negative value is an error,
            // and both end it.
            while (sd_bus_process(bus_, nullptr) > 0) {
            }
            nextDrain_ = utcNow + drainInterval;
        }
    }

    // Each notification gets its own attempt, so one refusal does not hold back the others.
    // Whatever cannot be handed over is logged with the reason, and the queue is emptied either
    // way, so a second call finds nothing to do.
    void HandOver(double utcNow) override {
        const std::vector<LocalNotification> pending = queue_.Pending();
        if (pending.empty()) return;
        const bool manager = HasOwner(managerName);
        const std::string busctl = options_.busctlPath.empty() ? FindOnPath("busctl") : options_.busctlPath;
        int index = 0;
        for (const LocalNotification& n : pending) {
            // A repeating notification may have a stored time that has already passed; the timer
            // needs the next one after utcNow.
            const double at = NotificationQueue::NextFireTime(n, utcNow);
            std::string why;
            // The checks run from the general to the particular: without a manager or busctl no
            // request is built. Only a successful HandToManager skips the log line below.
            if (!manager) why = "no service manager on the session bus";
            else if (busctl.empty()) why = "busctl is not installed";
            else if (HandToManager(n, at, UnitBase(utcNow, index++), busctl, why)) continue;
            Log::Info("Notifications: cannot hand over the notification due " + Notifications::UtcText(at) + " (" + why +
                      "): " + Notifications::LogText(n));
        }
        queue_.Clear();
        sd_bus_flush(bus_);
    }

private:
    uint64_t Timeout() const {
        // The lower bound of a millisecond matters because sd-bus reads a timeout of 0 as its own
        // default, not as no waiting. An option of 2 gives 2000000, and an option of 0 gives 1000.
        return static_cast<uint64_t>(std::max(0.001, options_.callTimeoutSeconds) * static_cast<double>(microseconds));
    }

    // Logs a failure under the name `what` and returns false; on success `reply` holds the answer
    // for the caller to read.
    bool Call(Message& request, Message& reply, const char* what) {
        Error error;
        const int r = sd_bus_call(bus_, request.m, Timeout(), &error.e, &reply.m);
        if (r < 0) {
            Log::Warning(std::string("Notifications: ") + what + " failed: " + error.Text(r));
            return false;
        }
        return true;
    }

    bool HasOwner(const char* name) {
        Error error;
        Message reply;
        int r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                                   &error.e, &reply.m, "s", name);
        // sd-bus writes a D-Bus boolean into an int, so a C++ bool here would be overrun.
        int owned = 0;
        if (r >= 0) r = sd_bus_message_read(reply.m, "b", &owned);
        return r >= 0 && owned;
    }

    // Asks the notification service once and remembers the answer for the life of this object.
    bool BodyMarkup() {
        if (bodyMarkup_) return *bodyMarkup_;
        // Stored before the call, so a failed query also counts as an answer and is not repeated
        // for each notification.
        bodyMarkup_ = false;
        Error error;
        Message reply;
        if (sd_bus_call_method(bus_, notificationsName, notificationsPath, notificationsName, "GetCapabilities", &error.e, &reply.m,
                               "") < 0)
            return false;
        char** capabilities = nullptr;
        if (sd_bus_message_read_strv(reply.m, &capabilities) >= 0 && capabilities) {
            // The list is null-terminated and belongs to the caller, the strings as well as the
            // array, so both are freed here.
            for (char** c = capabilities; *c; ++c) {
                if (std::strcmp(*c, "body-markup") == 0) bodyMarkup_ = true;
                std::free(*c);
            }
            std::free(capabilities);
        }
        return *bodyMarkup_;
    }

    // Builds the Notify call argument by argument; after the first failed append the rest are
    // skipped and the error is reported once. Only a notification whose id came back is recorded
    // in shown_.
    void Show(const LocalNotification& n) {
        const NotificationChannel* channel = queue_.FindChannel(n.channelId);
        // An importance of 3, used when the channel is not found, gives normal urgency; 2 and
        // below give low.
        const uint8_t urgency = UrgencyOf(channel ? channel->importance : 3);
        // A service without markup support would show the entities literally, so the body is
        // escaped only for one that announces it.
        const std::string body = BodyMarkup() ? EscapeMarkup(n.body) : n.body;
        Message request, reply;
        int r = sd_bus_message_new_method_call(bus_, &request.m, notificationsName, notificationsPath, notificationsName, "Notify");
        // The 0 is the id of a notification to replace: none, so each call opens a new one.
        if (r >= 0) r = sd_bus_message_append(request.m, "susss", options_.appName.c_str(), 0u, options_.appIcon.c_str(), n.title.c_str(), body.c_str());
        // An array count of 0: the notification offers no action buttons.
        if (r >= 0) r = sd_bus_message_append(request.m, "as", 0);
        if (r >= 0) r = sd_bus_message_append(request.m, "a{sv}", 2, "urgency", "y", urgency, "desktop-entry", "s", options_.desktopEntry.c_str());
        // An expiry of -1 leaves it to the service how long the notification stays up.
        if (r >= 0) r = sd_bus_message_append(request.m, "i", -1);
        if (r < 0) {
            Log::Warning(std::string("Notifications: cannot write the notification (") + std::strerror(-r) + "): " + Notifications::LogText(n));
            return;
        }
        uint32_t id = 0;
        if (!Call(request, reply, "showing a notification") || sd_bus_message_read(reply.m, "u", &id) < 0) {
            Log::Info("Notifications: not shown: " + Notifications::LogText(n));
            return;
        }
        shown_.push_back(id);
        Log::Info("Notifications: shown: " + Notifications::LogText(n));
    }

    // The result is ignored on purpose: the player may have dismissed the notification already,
    // and then there is nothing left to close.
    void CloseShown(uint32_t id) {
        Error error;
        Message reply;
        sd_bus_call_method(bus_, notificationsName, notificationsPath, notificationsName, "CloseNotification", &error.e, &reply.m, "u", id);
    }

    // The second of the handover plus a running index keeps names apart within one handover and
    // between runs. At 1700000000.9 with index 1 the default prefix gives
    // "landmarks-notification-1700000000-1". StopHandedOverTimers relies on the prefix and the
    // dash after it.
    std::string UnitBase(double utcNow, int index) const {
        return options_.unitPrefix + "-" + std::to_string(static_cast<long long>(std::floor(utcNow))) + "-" + std::to_string(index);
    }

    // The service that shows the notification: busctl calls the notification service as Show does.
    std::vector<std::string> ShowCommand(const LocalNotification& n, const std::string& busctl) const {
        const NotificationChannel* channel = queue_.FindChannel(n.channelId);
        const int urgency = UrgencyOf(channel ? channel->importance : 3);
        // busctl takes a signature and then the values as text, with each array preceded by its
        // count: "0" for no actions, "2" for two hints. The "--" ends option parsing, so the
        // closing "-1" and any title starting with a dash stay plain arguments.
        return {busctl, "--user", "--", "call", notificationsName, notificationsPath, notificationsName, "Notify", "susssasa{sv}i",
                options_.appName, "0", options_.appIcon, n.title, n.body, "0",
                "2", "urgency", "y", std::to_string(urgency), "desktop-entry", "s", options_.desktopEntry, "-1"};
    }

    static int AppendStrings(sd_bus_message* m, const std::vector<std::string>& strings) {
        std::vector<char*> list;
        // The cast only satisfies the char** parameter; the pointers borrow from `strings`, which
        // outlives the append.
        for (const std::string& s : strings) list.push_back(const_cast<char*>(s.c_str()));
        list.push_back(nullptr);
        return sd_bus_message_append_strv(m, list.data());
    }

    // Sends a single StartTransientUnit request that describes both the timer and the service it
    // starts; they share the name `base`, which is how a timer finds its service. On failure `why`
    // is set for HandOver to log, and nothing is logged here.
    bool HandToManager(const LocalNotification& n, double at, const std::string& base, const std::string& busctl, std::string& why) {
        const std::string description = options_.appName + ": " + n.title;
        const std::string timer = base + ".timer", service = base + ".service";
        Message request, reply;
        sd_bus_message* m = nullptr;
        int r = sd_bus_message_new_method_call(bus_, &request.m, managerName, managerPath, managerInterface, "StartTransientUnit");
        // A borrowed pointer, taken only now because the line above fills request.m; `request`
        // still owns the message.
        m = request.m;
        // Keeps the first error: later appends still run, but their results no longer change r, so
        // one check after the last append is enough.
        auto ok = [&r](int result) { if (r >= 0) r = result; };
        ok(sd_bus_message_append(m, "ss", timer.c_str(), "fail"));
        // The timer: once at its time, then every repeat interval after the last showing.
        ok(sd_bus_message_open_container(m, 'a', "(sv)"));
        ok(sd_bus_message_append(m, "(sv)", "Description", "s", description.c_str()));
        // UtcText doubles as the calendar expression. Its UTC suffix is needed, or the manager
        // would read the time in the local zone.
        ok(sd_bus_message_append(m, "(sv)", "TimersCalendar", "a(ss)", 1, "OnCalendar", Notifications::UtcText(at).c_str()));
        if (n.repeatInterval > 0)
            ok(sd_bus_message_append(m, "(sv)", "TimersMonotonic", "a(st)", 1, "OnUnitActiveUSec",
                                     static_cast<uint64_t>(n.repeatInterval * static_cast<double>(microseconds))));
        // Asks for one second of accuracy; the manager's default lets a timer fire up to a minute
        // late.
        ok(sd_bus_message_append(m, "(sv)", "AccuracyUSec", "t", microseconds));
        // Lets the manager unload the timer once it has no further time to elapse, so spent units
        // do not pile up.
        ok(sd_bus_message_append(m, "(sv)", "RemainAfterElapse", "b", 0));
        ok(sd_bus_message_close_container(m));
        // The service it starts: one run of busctl, its arguments taken literally (no $ expansion).
        ok(sd_bus_message_open_container(m, 'a', "(sa(sv))"));
        ok(sd_bus_message_open_container(m, 'r', "sa(sv)"));
        ok(sd_bus_message_append(m, "s", service.c_str()));
        ok(sd_bus_message_open_container(m, 'a', "(sv)"));
        ok(sd_bus_message_append(m, "(sv)", "Description", "s", description.c_str()));
        ok(sd_bus_message_append(m, "(sv)", "Type", "s", "oneshot"));
        ok(sd_bus_message_open_container(m, 'r', "sv"));
        // The Ex form carries a list of flags with each command, which plain ExecStart has no room
        // for. Its fields are the program path, the argument list beginning with the program
        // itself, and the flags.
        ok(sd_bus_message_append(m, "s", "ExecStartEx"));
        ok(sd_bus_message_open_container(m, 'v', "a(sasas)"));
        ok(sd_bus_message_open_container(m, 'a', "(sasas)"));
        ok(sd_bus_message_open_container(m, 'r', "sasas"));
        ok(sd_bus_message_append(m, "s", busctl.c_str()));
        ok(AppendStrings(m, ShowCommand(n, busctl)));
        ok(AppendStrings(m, {"no-env-expand"}));
        // Closes the seven containers opened since the timer's properties, innermost first:
        // command struct, command array, variant, property struct, property array, unit struct and
        // unit array. Change the count together with the opens above.
        for (int i = 0; i < 7; ++i) ok(sd_bus_message_close_container(m));
        if (r < 0) {
            why = std::string("the timer cannot be written: ") + std::strerror(-r);
            return false;
        }
        Error error;
        // Calls the bus directly instead of through Call, so that the error text ends up in `why`.
        r = sd_bus_call(bus_, m, Timeout(), &error.e, &reply.m);
        if (r < 0) {
            why = "the service manager refused it: " + error.Text(r);
            return false;
        }
        Log::Info("Notifications: handed to the service manager as " + timer + ", due " + Notifications::UtcText(at) + ": " +
                  Notifications::LogText(n));
        return true;
    }

    // Works from the unit names alone, so it also finds timers made by earlier runs. Without a
    // service manager there can be none to stop.
    void StopHandedOverTimers() {
        if (!HasOwner(managerName)) return;
        Message request, reply;
        const std::string pattern = options_.unitPrefix + "-*";
        int r = sd_bus_message_new_method_call(bus_, &request.m, managerName, managerPath, managerInterface, "ListUnitsByPatterns");
        // An empty list of states means that units are matched in whatever state they are.
        if (r >= 0) r = sd_bus_message_append(request.m, "as", 0);
        if (r >= 0) r = AppendStrings(request.m, {pattern});
        if (r < 0 || !Call(request, reply, "listing the notification timers")) return;
        std::vector<std::string> units;
        if (sd_bus_message_enter_container(reply.m, 'a', "(ssssssouso)") < 0) return;
        const char *name, *description, *load, *active, *sub, *following, *path, *jobType, *jobPath;
        uint32_t jobId = 0;
        // The strings read here point into the reply, so the name is copied into `units`. A return
        // of 0 marks the end of the array.
        while (sd_bus_message_read(reply.m, "(ssssssouso)", &name, &description, &load, &active, &sub, &following, &path, &jobId,
                                   &jobType, &jobPath) > 0)
            units.emplace_back(name);
        for (const std::string& unit : units) {
            Error error;
            Message stopped;
            // "replace" lets the stop take the place of a conflicting job already queued for the
            // unit. One failure is logged and the loop goes on.
            r = sd_bus_call_method(bus_, managerName, managerPath, managerInterface, "StopUnit", &error.e, &stopped.m, "ss",
                                   unit.c_str(), "replace");
            if (r < 0) Log::Warning("Notifications: cannot stop " + unit + ": " + error.Text(r));
            else Log::Info("Notifications: stopped " + unit);
        }
    }

    sd_bus* bus_;
    DesktopNotificationsOptions options_;
    NotificationQueue queue_;
    std::vector<uint32_t> shown_;
    // Empty until BodyMarkup has asked the service.
    std::optional<bool> bodyMarkup_;
    double nextDrain_ = 0;
};

}  // namespace

bool DesktopNotificationsBuiltIn() { return true; }

// On success the returned object owns the connection; on failure the bus is released here and only
// the text in `error` remains.
std::unique_ptr<LocalNotifications> OpenDesktopNotifications(const DesktopNotificationsOptions& options, std::string* error) {
    sd_bus* bus = nullptr;
    int r = 0;
    if (options.busAddress.empty()) {
        r = sd_bus_open_user(&bus);
    } else {
        r = sd_bus_new(&bus);
        if (r >= 0) r = sd_bus_set_address(bus, options.busAddress.c_str());
        // Marks the connection as one to a message bus, not a direct peer, so that it registers
        // with the bus on start. Address and mode must both be set before sd_bus_start.
        if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
        if (r >= 0) r = sd_bus_start(bus);
    }
    if (r < 0) {
        sd_bus_unref(bus);
        if (error) *error = std::string("no session bus (") + std::strerror(-r) + ")";
        return nullptr;
    }
    return std::make_unique<DesktopNotifications>(bus, options);
}

}  // namespace engine
