#pragma once
// A private session bus for one test: its own dbus-daemon on a socket in a temporary folder, with no
// service activation (nothing on the machine is started by it), stopped when the object goes.

#include <filesystem>
#include <memory>
#include <string>

#include "tests/common/child_process.h"

namespace NotificationsTesting {

class SessionBus {
public:
    // Empty Address() when dbus-daemon is missing or did not start (Problem() says why).
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& Address() const { return address_; }
    const std::string& Problem() const { return problem_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<tests::ChildProcess> daemon_;
    std::string address_;
    std::string problem_;
};

}  // namespace NotificationsTesting
