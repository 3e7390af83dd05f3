/*
 * Runs the server as a child process and learns its address from the first line it prints. The
 * constructor asks for port 0, waits for a complete line and splits it into URL, host and port; if
 * it throws, destroying child_ ends the process. Stop asks with a signal first and kills only
 * after the grace period, and the destructor goes the same way.
 */
#include "tests/common/server_process.h"

#include <cstdlib>
#include <stdexcept>

namespace tests {
namespace {

// Port 0 lets the system pick a free port, so servers running side by side do not collide. The
// real number is known only from the printed line.
std::vector<std::string> WithFreePort(std::vector<std::string> args) {
    args.push_back("--port");
    args.push_back("0");
    return args;
}

constexpr std::string_view kListeningPrefix = "listening on ";

}  // namespace

std::string ServerProcess::BinaryPath(const std::string& fallbackBinaryDir) {
    const char* fromEnvironment = std::getenv("LANDMARKS_BINARY_DIR");
    // A variable that is set but empty counts as not set.
    std::string dir = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : fallbackBinaryDir;
    return dir + "/server/landmarks-server";
}

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& args,
                             std::chrono::milliseconds startTimeout)
    : child_(binary, WithFreePort(args), ChildProcess::StderrMode::Inherit) {
    // Waits for the line break rather than the prefix, so the port cannot be read half-written.
    if (!child_.WaitForStdout("\n", startTimeout)) {
        // A closed stdout means the server is ending; its status follows shortly.
        bool closed = child_.WaitForClose(std::chrono::milliseconds(0));
        std::optional<int> status = child_.WaitForExit(closed ? std::chrono::seconds(5) : std::chrono::seconds(0));
        std::string ended = status ? "it ended with status " + std::to_string(*status) : "it still runs";
        throw std::runtime_error(binary + " printed no address line within " + std::to_string(startTimeout.count()) +
                                 " ms (" + ended + "); its output: \"" + child_.Stdout() + "\"");
    }
    std::string output = child_.Stdout();
    std::string line = output.substr(0, output.find('\n'));
    // "listening on http://HOST:PORT", HOST in brackets when it is an IPv6 address.
    size_t colon = line.rfind(':');
    size_t hostStart = kListeningPrefix.size() + std::string_view("http://").size();
    if (line.rfind(std::string(kListeningPrefix) + "http://", 0) != 0 || colon == std::string::npos ||
        colon < hostStart) {
        throw std::runtime_error(binary + " started with an unexpected line: \"" + line + "\"");
    }
    baseUrl_ = line.substr(kListeningPrefix.size());
    host_ = line.substr(hostStart, colon - hostStart);
    // Only host_ loses the brackets; baseUrl_ keeps them, as a URL needs them.
    if (host_.size() >= 2 && host_.front() == '[' && host_.back() == ']') {
        host_ = host_.substr(1, host_.size() - 2);
    }
    std::string portText = line.substr(colon + 1);
    char* end = nullptr;
    long port = std::strtol(portText.c_str(), &end, 10);
    // "80x" fails because parsing stops at the x. Empty text needs its own test, since there the
    // end pointer is already at the terminator.
    if (portText.empty() || *end != '\0' || port <= 0 || port > 65535) {
        throw std::runtime_error(binary + " reported a bad port in: \"" + line + "\"");
    }
    port_ = static_cast<int>(port);
}

ServerProcess::~ServerProcess() { Stop(); }

std::string ServerProcess::Output() const { return child_.Stdout(); }

bool ServerProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) const {
    return child_.WaitForStdout(text, timeout);
}

int ServerProcess::Stop(int signal, std::chrono::milliseconds grace) {
    // Collects a server that ended by itself, and makes repeated calls return the stored status
    // without a signal.
    if (auto status = child_.WaitForExit(std::chrono::milliseconds(0))) {
        return *status;
    }
    child_.Signal(signal);
    std::optional<int> status = child_.WaitForExit(grace);
    if (!status) {
        child_.Signal(SIGKILL);
        status = child_.WaitForExit(std::chrono::seconds(10));
    }
    // -1 means the process could not be reaped even within 10 seconds of SIGKILL.
    return status.value_or(-1);
}

}  // namespace tests
