/*
 * Starts a program with posix_spawn and gives its owner two separate ways to wait on it. Output
 * travels from the pipes through ReadOutput on its own thread into out_ and err_, under mutex_,
 * and changed_ wakes the waiters. The exit status travels from waitpid into status_, which no lock
 * guards, so signalling and waiting for exit belong to one thread. Once status_ is set the process
 * has been reaped, and its pid is neither signalled nor waited for again.
 */
#include "tests/common/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace tests {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2];
    // Close-on-exec, so only the dup2 copies reach the child and no other child keeps a pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2 failed: ") + std::strerror(errno));
    }
    return {fds[0], fds[1]};
}

// Exit code 3 gives 3, and death by SIGKILL (9) gives 128 + 9 = 137, the way shells report it.
// Anything else gives -1.
int DecodeStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& binary, const std::vector<std::string>& args,
                           StderrMode stderrMode) {
    Pipe out = MakePipe();
    // With Inherit both ends stay -1, and the later `>= 0` tests rely on that to skip stderr.
    Pipe err = stderrMode == StderrMode::Capture ? MakePipe() : Pipe{};

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.Get(), out.write, STDOUT_FILENO);
    if (err.write >= 0) {
        posix_spawn_file_actions_adddup2(actions.Get(), err.write, STDERR_FILENO);
    }

    std::vector<char*> argv;
    // posix_spawn wants non-const pointers but does not change the strings. They point into binary
    // and args, which outlive the call.
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    int spawnError = posix_spawn(&pid_, binary.c_str(), actions.Get(), nullptr, argv.data(), environ);
    // The parent must drop its write ends whether or not the start succeeded: while one stays
    // open, the read end never reports end of file and the reader would not finish.
    close(out.write);
    if (err.write >= 0) {
        close(err.write);
    }
    outFd_ = out.read;
    errFd_ = err.read;
    // posix_spawn returns the error number instead of setting errno. The destructor does not run
    // for a throwing constructor, so the read ends are closed here.
    if (spawnError != 0) {
        pid_ = -1;
        close(outFd_);
        if (errFd_ >= 0) {
            close(errFd_);
        }
        throw std::runtime_error("cannot start " + binary + ": " + std::strerror(spawnError));
    }
    // Started last, because ReadOutput uses the descriptors without a lock and needs them already
    // set.
    reader_ = std::thread([this] { ReadOutput(); });
}

ChildProcess::~ChildProcess() {
    // An empty status_ means the process is not yet reaped, so pid_ still refers to it even if it
    // has just ended. Killing comes before the join because the reader runs until the pipes close.
    if (!status_) {
        kill(pid_, SIGKILL);
        int waitStatus = 0;
        while (waitpid(pid_, &waitStatus, 0) < 0 && errno == EINTR) {
        }
    }
    // The reader polls these descriptors, so they may be closed only after it has finished.
    reader_.join();
    close(outFd_);
    if (errFd_ >= 0) {
        close(errFd_);
    }
}

void ChildProcess::ReadOutput() {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    std::string* targets[2] = {&out_, &err_};
    int open = errFd_ >= 0 ? 2 : 1;
    if (errFd_ < 0) {
        fds[1].fd = -1;  // poll skips negative descriptors
    }
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // Any reported event leads to a read, a hang-up included: leftover bytes are drained
        // first, and then read returns 0.
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            // Read before taking the lock, so callers asking for the output are not held up by it.
            ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            std::lock_guard lock(mutex_);
            if (count > 0) {
                targets[i]->append(buffer, static_cast<size_t>(count));
            } else {
                // End of file and a real read error both retire the stream.
                fds[i].fd = -1;
                --open;
            }
            changed_.notify_all();
        }
    }
    // Also reached when poll fails, so that waiters are released rather than left to their
    // time-outs.
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

std::string ChildProcess::Stdout() const {
    std::lock_guard lock(mutex_);
    return out_;
}

std::string ChildProcess::Stderr() const {
    std::lock_guard lock(mutex_);
    return err_;
}

bool ChildProcess::WaitForStdout(std::string_view text, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Closing ends the wait early since no more text can come. The search is repeated afterwards
    // because waking up does not tell which of the conditions held.
    changed_.wait_for(lock, timeout, [&] { return out_.find(text) != std::string::npos || closed_; });
    return out_.find(text) != std::string::npos;
}

bool ChildProcess::WaitForClose(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return closed_; });
}

void ChildProcess::Signal(int signal) {
    if (!status_) {
        kill(pid_, signal);
    }
}

// Asks waitpid without blocking, about every 5 ms. The deadline is tested after the question, so a
// time-out of 0 still checks once and picks up a program that has already ended.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int waitStatus = 0;
        pid_t done = waitpid(pid_, &waitStatus, WNOHANG);
        if (done == pid_) {
            status_ = DecodeStatus(waitStatus);
        } else if (done < 0 && errno != EINTR) {
            throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return status_;
}

ChildProcess::Result ChildProcess::Run(const std::string& binary, const std::vector<std::string>& args,
                                       std::chrono::milliseconds timeout) {
    ChildProcess child(binary, args);
    std::optional<int> status = child.WaitForExit(timeout);
    if (!status) {
        child.Signal(SIGKILL);
        status = child.WaitForExit(std::chrono::seconds(10));
    }
    // The reader may still hold the last bytes.
    child.WaitForClose(std::chrono::seconds(2));
    return {status.value_or(-1), child.Stdout(), child.Stderr()};
}

}  // namespace tests
