/*
 * Starts a private dbus-daemon in its own temporary folder and takes the bus address from what it
 * prints. A failed start leaves a problem text and no address, and the destructor ends the daemon
 * before removing the folder.
 */
#include "tests/common/session_bus.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

namespace NotificationsTesting {
namespace {

constexpr const char* daemonBinary = "/usr/bin/dbus-daemon";

// A session bus as the desktop's, less the service directories: a test never starts a real service.
std::string Configuration(const std::filesystem::path& socket) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path=" + socket.string() + "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

SessionBus::SessionBus() {
    if (::access(daemonBinary, X_OK) != 0) {
        problem_ = std::string(daemonBinary) + " is not installed (Debian's dbus-daemon)";
        return;
    }
    static int counter = 0;
    // Process id and counter keep buses of parallel programs and of one program apart; leftovers
    // under a reused id are cleared first.
    dir_ = std::filesystem::temp_directory_path() /
           ("landmarks-bus-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::filesystem::path config = dir_ / "session.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // daemon reads it.
    std::ofstream(config) << Configuration(dir_ / "bus");
    daemon_ = std::make_unique<tests::ChildProcess>(
        daemonBinary, std::vector<std::string>{"--config-file=" + config.string(), "--nofork", "--nopidfile", "--print-address=1"});
    // The address is printed as one line on stdout, so the newline shows that it is whole.
    if (!daemon_->WaitForStdout("\n", std::chrono::seconds(10))) {
        problem_ = "dbus-daemon did not start: " + daemon_->Stderr();
        return;
    }
    address_ = daemon_->Stdout();
    address_.erase(address_.find('\n'));
}

SessionBus::~SessionBus() {
    daemon_.reset();  // killed and reaped
    // With an error code the removal does not throw out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace NotificationsTesting
