#pragma once
// A real landmarks-server for a test: started on a free loopback port, stopped with SIGTERM.

#include "tests/common/child_process.h"

#include <signal.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

class ServerProcess {
public:
    static constexpr std::chrono::milliseconds kStartTimeout{5000};
    static constexpr std::chrono::milliseconds kStopGrace{5000};

    // The server program: $LANDMARKS_BINARY_DIR/server/landmarks-server, or under fallbackBinaryDir
    // (pass the test's LANDMARKS_BINARY_DIR definition) when the variable is not set.
    static std::string BinaryPath(const std::string& fallbackBinaryDir);

    // Starts binary with args plus "--port 0" (so args must not hold --port) and waits for the
    // "listening on URL" line. Throws std::runtime_error, with what the server printed, when the
    // line does not come within startTimeout or the server ends first. Its stderr passes through.
    explicit ServerProcess(const std::string& binary, const std::vector<std::string>& args = {},
                           std::chrono::milliseconds startTimeout = kStartTimeout);
    // Stop() unless already stopped.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& BaseUrl() const { return baseUrl_; }  // e.g. "http://127.0.0.1:43127"
    const std::string& Host() const { return host_; }        // e.g. "127.0.0.1"
    int Port() const { return port_; }
    pid_t Pid() const { return child_.Pid(); }

    // Everything the server wrote to stdout so far: the address line, then its log.
    std::string Output() const;
    // Waits until the output holds text (log lines may come just after the answer); false on time-out.
    bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout = kStartTimeout) const;

    // Sends signal, waits up to grace, then SIGKILL. Returns the exit status (128 + signal number when
    // a signal ended it); later calls return the same status without signalling again.
    int Stop(int signal = SIGTERM, std::chrono::milliseconds grace = kStopGrace);

private:
    ChildProcess child_;
    std::string baseUrl_;
    std::string host_;
    int port_ = 0;
};

}  // namespace tests
