#pragma once
// SIGINT, SIGTERM (and SIGHUP, which asks for the table to be read again) become a byte on a pipe, so the server is stopped from ordinary code and the
// signal handler does nothing but an async-signal-safe write.

#include <chrono>
#include <optional>
#include <string>

namespace server {

class ShutdownSignal {
public:
    // Installs the handlers; false with the reason in error when that fails.
    static bool Install(std::string& error);
    // Blocks until a signal arrived or Notify was called. Returns the signal number, or 0 for Notify.
    static int Wait();
    // The same, but gives up after the time-out: nullopt then.
    static std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    // Wakes Wait from ordinary code, e.g. when the server ended on its own.
    static void Notify();
};

}  // namespace server
