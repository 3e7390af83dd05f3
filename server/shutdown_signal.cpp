/*
 * Carries signals from their handler to ordinary code as single bytes on one process-wide pipe.
 * Install must come first, as it creates the pipe; after that the handler and Notify write a byte
 * each, and Wait and WaitFor take them out one at a time, in order. A byte holds the signal's
 * number, and 0 stands for Notify.
 */
#include "shutdown_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {
namespace {

int pipeRead = -1;
int pipeWrite = -1;

void WriteByte(unsigned char value) {
    // Non-blocking: if the pipe is full, a wake-up is already pending.
    ssize_t written = write(pipeWrite, &value, 1);
    (void)written;
}

extern "C" void OnShutdownSignal(int signal) {
    // The handler can interrupt code that is about to look at errno, which a failed write would
    // overwrite.
    int savedErrno = errno;
    WriteByte(static_cast<unsigned char>(signal));
    errno = savedErrno;
}

}  // namespace

bool ShutdownSignal::Install(std::string& error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0 || fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) {
        error = std::string("cannot create the signal pipe: ") + std::strerror(errno);
        return false;
    }
    // Set before any handler is installed, because a signal may arrive right after sigaction and
    // its handler writes to pipeWrite.
    pipeRead = fds[0];
    pipeWrite = fds[1];

    struct sigaction action {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigaction(signal, &action, nullptr) != 0) {
            error = std::string("cannot install the signal handler: ") + std::strerror(errno);
            return false;
        }
    }
    return true;
}

int ShutdownSignal::Wait() {
    unsigned char value = 0;
    while (read(pipeRead, &value, 1) < 0 && errno == EINTR) {
    }
    return value;
}

std::optional<int> ShutdownSignal::WaitFor(std::chrono::milliseconds timeout) {
    pollfd p{pipeRead, POLLIN, 0};
    int ready = 0;
    // SA_RESTART does not resume poll, hence the loop. If one of the handlers above interrupted
    // it, a byte is already waiting and the next round returns at once.
    while ((ready = poll(&p, 1, static_cast<int>(timeout.count()))) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return std::nullopt;
    return Wait();
}

void ShutdownSignal::Notify() { WriteByte(0); }

}  // namespace server
