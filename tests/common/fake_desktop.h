#pragma once
// What a desktop offers on its session bus, played by the test: a notification service and, if asked,
// a user service manager. Both answer as the real ones do and record every call they get (member name
// and arguments as JSON: containers become arrays, a variant its value), so a test can read what the
// game sent. The service manager keeps the transient units it was given until they are stopped, and
// lists them by pattern; it never runs them. It serves the bus from a thread of its own.

#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace NotificationsTesting {

struct BusCall {
    std::string member;
    nlohmann::json arguments;  // one entry per argument
};

class FakeDesktop {
public:
    struct Roles {
        bool notifications = true;
        bool serviceManager = true;
        bool bodyMarkup = false;  // the notification service reads markup in bodies
    };

    FakeDesktop(const std::string& busAddress, Roles roles);
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    bool Ready() const { return ready_; }
    std::vector<BusCall> Calls() const;
    std::vector<BusCall> Calls(const std::string& member) const;
    // Waits until that many calls of the member arrived; false after the time-out.
    bool WaitForCalls(const std::string& member, size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The units the service manager holds now.
    std::set<std::string> Units() const;
    // A unit that some earlier run left.
    void AddUnit(const std::string& name);

    // A message's arguments, read to the end (used for the recorded calls).
    static nlohmann::json ReadArguments(sd_bus_message* m);

private:
    static int OnNotifications(sd_bus_message* m, void* self, sd_bus_error* error);
    static int OnManager(sd_bus_message* m, void* self, sd_bus_error* error);
    int HandleNotifications(sd_bus_message* m);
    int HandleManager(sd_bus_message* m);
    void Record(sd_bus_message* m);
    void Serve(std::string address);

    Roles roles_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool started_ = false;  // guarded by mutex_
    std::vector<BusCall> calls_;      // guarded by mutex_
    std::set<std::string> units_;     // guarded by mutex_
    uint32_t nextId_ = 1;
};

// The value of a D-Bus struct list of (name, value) pairs, as the properties of a transient unit.
const nlohmann::json* FindProperty(const nlohmann::json& properties, const std::string& name);

}  // namespace NotificationsTesting
