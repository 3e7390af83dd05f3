/*
 * Plays the desktop's notification service and the systemd manager on a message bus, so that a
 * test can see what was asked of them. A thread of its own runs Serve, which connects, claims the
 * names its roles call for and handles messages until the destructor stops it. A method call to
 * either object is decoded to JSON and recorded before it is answered. The test's thread reads the
 * recorded calls and the set of units under the same mutex, and a condition variable wakes it when
 * a call arrives.
 */
#include "tests/common/fake_desktop.h"

#include <fnmatch.h>

namespace NotificationsTesting {
namespace {

// Declared ahead because the two readers call each other: a container holds values, and a value
// may be a container.
nlohmann::json ReadOne(sd_bus_message* m, char type, const char* contents);

// Reads up to the end of the container entered last, or of the whole message outside one. A peek
// result of zero or less ends the loop, so a read error ends it as well.
nlohmann::json ReadUntilEnd(sd_bus_message* m) {
    nlohmann::json values = nlohmann::json::array();
    char type = 0;
    const char* contents = nullptr;
    while (sd_bus_message_peek_type(m, &type, &contents) > 0) values.push_back(ReadOne(m, type, contents));
    return values;
}

nlohmann::json ReadOne(sd_bus_message* m, char type, const char* contents) {
    // Arrays, structs and dictionary entries all become JSON arrays. A dictionary with the entry
    // urgency = 1 thus reads as [["urgency", 1]], the pair form that FindProperty searches.
    if (type == 'a' || type == 'r' || type == 'e' || type == 'v') {
        sd_bus_message_enter_container(m, type, contents);
        nlohmann::json inner = ReadUntilEnd(m);
        sd_bus_message_exit_container(m);
        // A variant holds exactly one value, so its wrapper is dropped.
        return type == 'v' ? inner.at(0) : inner;
    }
    // sd-bus writes through an untyped pointer, with a width set by the type letter. A boolean is
    // written as a whole int, so b must not be a bool.
    union {
        uint8_t y;
        int b;
        int16_t n;
        uint16_t q;
        int32_t i;
        uint32_t u;
        int64_t x;
        uint64_t t;
        double d;
        const char* s;
    } v{};
    sd_bus_message_read_basic(m, type, &v);
    switch (type) {
        case 'y': return v.y;
        case 'b': return v.b != 0;
        case 'n': return v.n;
        case 'q': return v.q;
        case 'i': return v.i;
        case 'u': return v.u;
        case 'x': return v.x;
        case 't': return v.t;
        case 'd': return v.d;
        // The characters belong to the message, so they are copied to outlive it.
        case 's': case 'o': case 'g': return std::string(v.s);
        default: return nullptr;
    }
}

}  // namespace

// Rewinds to the start first, so the arguments can be read again after Record has consumed them.
nlohmann::json FakeDesktop::ReadArguments(sd_bus_message* m) {
    sd_bus_message_rewind(m, 1);
    return ReadUntilEnd(m);
}

// The result points into properties and is valid only as long as that is; it is null when no pair
// has the name. The first of several equal names wins.
const nlohmann::json* FindProperty(const nlohmann::json& properties, const std::string& name) {
    for (const nlohmann::json& pair : properties)
        if (pair.is_array() && pair.size() == 2 && pair[0] == name) return &pair[1];
    return nullptr;
}

FakeDesktop::FakeDesktop(const std::string& busAddress, Roles roles) : roles_(roles) {
    thread_ = std::thread([this, busAddress] { Serve(busAddress); });
    std::unique_lock lock(mutex_);
    // The condition also covers a thread that was ready before the wait began.
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return started_; });
}

FakeDesktop::~FakeDesktop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// The first negative r skips the remaining setup steps, and ready_ then stays false.
void FakeDesktop::Serve(std::string address) {
    sd_bus* bus = nullptr;
    sd_bus_slot* notifications = nullptr;
    sd_bus_slot* manager = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
    // Makes sd-bus greet the bus daemon on connecting, without which the connection could not own
    // a name.
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
    if (r >= 0 && roles_.notifications) {
        // The object is in place before the name is claimed, so whoever sees the name finds
        // something that answers. With flags 0 the claim fails if another connection already owns
        // it.
        r = sd_bus_add_object(bus, &notifications, "/org/freedesktop/Notifications", &FakeDesktop::OnNotifications, this);
        if (r >= 0) r = sd_bus_request_name(bus, "org.freedesktop.Notifications", 0);
    }
    if (r >= 0 && roles_.serviceManager) {
        r = sd_bus_add_object(bus, &manager, "/org/freedesktop/systemd1", &FakeDesktop::OnManager, this);
        if (r >= 0) r = sd_bus_request_name(bus, "org.freedesktop.systemd1", 0);
    }
    {
        std::lock_guard lock(mutex_);
        ready_ = r >= 0;
        // Set on failure too, so the constructor need not sit out its ten seconds.
        started_ = true;
    }
    changed_.notify_all();
    while (ready_ && !stop_) {
        // A positive result means there may be more to do at once, so pending messages are drained
        // before the wait.
        if (sd_bus_process(bus, nullptr) > 0) continue;
        sd_bus_wait(bus, 20000);  // 20 ms, so the destructor never waits long
    }
    sd_bus_slot_unref(notifications);
    sd_bus_slot_unref(manager);
    sd_bus_flush_close_unref(bus);
}

// The call becomes visible before its answer is sent, so a test woken by WaitForCalls may still be
// ahead of the change to units_ that the call brings.
void FakeDesktop::Record(sd_bus_message* m) {
    BusCall call{sd_bus_message_get_member(m), ReadArguments(m)};
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    changed_.notify_all();
}

// sd-bus takes a plain function; self is the pointer given to sd_bus_add_object.
int FakeDesktop::OnNotifications(sd_bus_message* m, void* self, sd_bus_error*) {
    return static_cast<FakeDesktop*>(self)->HandleNotifications(m);
}
int FakeDesktop::OnManager(sd_bus_message* m, void* self, sd_bus_error*) {
    return static_cast<FakeDesktop*>(self)->HandleManager(m);
}

int FakeDesktop::HandleNotifications(sd_bus_message* m) {
    const std::string member = sd_bus_message_get_member(m) ? sd_bus_message_get_member(m) : "";
    Record(m);
    // Every Notify gets a new id, even one that asks to replace an earlier notification.
    if (member == "Notify") {
        uint32_t id = 0;
        {
            std::lock_guard lock(mutex_);
            id = nextId_++;
        }
        return sd_bus_reply_method_return(m, "u", id);
    }
    if (member == "CloseNotification") return sd_bus_reply_method_return(m, "");
    if (member == "GetCapabilities")
        return roles_.bodyMarkup ? sd_bus_reply_method_return(m, "as", 2, "body", "body-markup")
                                 : sd_bus_reply_method_return(m, "as", 1, "body");
    if (member == "GetServerInformation") return sd_bus_reply_method_return(m, "ssss", "fake", "tests", "1", "1.2");
    return sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.UnknownMethod", "no %s here", member.c_str());
}

int FakeDesktop::HandleManager(sd_bus_message* m) {
    const std::string member = sd_bus_message_get_member(m) ? sd_bus_message_get_member(m) : "";
    Record(m);
    const nlohmann::json arguments = ReadArguments(m);
    // Taken only after Record, which locks the same mutex itself. It is held to the end because
    // the branches below read or change units_.
    std::lock_guard lock(mutex_);
    if (member == "StartTransientUnit") {
        const std::string name = arguments.at(0);
        if (units_.count(name)) return sd_bus_reply_method_errorf(m, "org.freedesktop.systemd1.UnitExists", "%s exists", name.c_str());
        units_.insert(name);
        // The fourth argument lists helper units as pairs of name and properties. Starting a.timer
        // with [["a.service", []]] adds both names.
        for (const nlohmann::json& aux : arguments.at(3)) units_.insert(aux.at(0).get<std::string>());
        return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
    }
    if (member == "StopUnit") {
        const std::string name = arguments.at(0);
        // Only the named unit goes; helpers started along with it stay until they are stopped by
        // name.
        if (!units_.erase(name)) return sd_bus_reply_method_errorf(m, "org.freedesktop.systemd1.NoSuchUnit", "no %s", name.c_str());
        return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/2");
    }
    if (member == "ListUnitsByPatterns") {
        sd_bus_message* reply = nullptr;
        sd_bus_message_new_method_return(m, &reply);
        sd_bus_message_open_container(reply, 'a', "(ssssssouso)");
        for (const std::string& unit : units_) {
            bool matches = false;
            // A unit is listed once however many patterns fit, and an empty pattern list yields no
            // units. The states in the first argument are not looked at.
            for (const nlohmann::json& pattern : arguments.at(1))
                matches = matches || fnmatch(pattern.get<std::string>().c_str(), unit.c_str(), 0) == 0;
            if (matches)
                sd_bus_message_append(reply, "(ssssssouso)", unit.c_str(), "", "loaded", "active", "waiting", "", "/unit", 0u, "",
                                      "/");
        }
        sd_bus_message_close_container(reply);
        // Without a bus given, the reply goes out on the one its message belongs to. The reference
        // held here is dropped afterwards.
        const int r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    }
    return sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.UnknownMethod", "no %s here", member.c_str());
}

std::vector<BusCall> FakeDesktop::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<BusCall> FakeDesktop::Calls(const std::string& member) const {
    std::vector<BusCall> found;
    // Calls() returns a copy, so moving entries out of it leaves the record whole.
    for (BusCall& call : Calls())
        if (call.member == member) found.push_back(std::move(call));
    return found;
}

// Counts from the start of the record, not from this call: with two Notify calls already in, a
// count of 2 returns true at once.
bool FakeDesktop::WaitForCalls(const std::string& member, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (const BusCall& call : calls_) n += call.member == member;
        return n >= count;
    });
}

std::set<std::string> FakeDesktop::Units() const {
    std::lock_guard lock(mutex_);
    return units_;
}

// Puts a unit in place as if it had been started earlier, with no call recorded.
void FakeDesktop::AddUnit(const std::string& name) {
    std::lock_guard lock(mutex_);
    units_.insert(name);
}

}  // namespace NotificationsTesting
