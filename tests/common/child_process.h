#pragma once
// A program started by a test, without a shell: its standard output (and, if asked, its standard
// error) is collected by a reader thread so the program never blocks on a full pipe.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tests {

class ChildProcess {
public:
    enum class StderrMode { Capture, Inherit };
    struct Result {
        int status = -1;  // exit code, or 128 + signal number
        std::string out;
        std::string err;
    };

    // Starts binary with args; stdin is /dev/null. Throws std::runtime_error when it cannot start.
    ChildProcess(const std::string& binary, const std::vector<std::string>& args,
                 StderrMode stderrMode = StderrMode::Capture);
    // Kills the program if it still runs, and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    std::string Stdout() const;
    std::string Stderr() const;  // empty with StderrMode::Inherit
    // Waits until stdout holds text; false after the time-out or once stdout closed without it.
    bool WaitForStdout(std::string_view text, std::chrono::milliseconds timeout) const;
    // Waits until every captured pipe has closed, which the program's end brings; false after the time-out.
    bool WaitForClose(std::chrono::milliseconds timeout) const;
    // Sends signal unless the program has already been reaped.
    void Signal(int signal);
    // The exit status once the program ended within the time-out, else empty.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Runs binary to its end; it is killed after the time-out (status 128 + SIGKILL then).
    static Result Run(const std::string& binary, const std::vector<std::string>& args,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void ReadOutput();

    pid_t pid_ = -1;
    std::optional<int> status_;
    int outFd_ = -1;
    int errFd_ = -1;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string out_;     // guarded by mutex_
    std::string err_;     // guarded by mutex_
    bool closed_ = false;  // guarded by mutex_: the reader saw the end of every pipe
    std::thread reader_;
};

}  // namespace tests
