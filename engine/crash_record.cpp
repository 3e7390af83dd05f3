#include "engine/crash_record.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t lineBytes = 240;

// Prepared at Install and read by the handler: nothing is allocated once a crash has begun.
struct Prepared {
    char folder[1024] = {};
    char version[64] = {};
};
Prepared prepared;

// The last log lines, in a ring of fixed slots. The handler reads them as they are; a line being
// written at the very moment of the crash may show half of itself, which is fine for a record.
struct LastLines {
    std::array<std::array<char, lineBytes>, CrashRecord::logLinesKept> lines{};
    std::atomic<size_t> next{0};
};
LastLines lastLines;

std::atomic<bool> writing{false};

// The handler's own text helpers: no stdio, no allocation.
void Put(int fd, const char* text, size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void Put(int fd, const char* text) { Put(fd, text, std::strlen(text)); }

// Digits of a number into `out` (at least 21 bytes).
const char* Number(unsigned long long value, char* out) {
    char digits[21];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 20);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = 0;
    return out;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (aborted)";
        default: return "a fatal signal";
    }
}

// Writes one record; `what` names the cause. Safe in a signal handler.
void WriteRecord(const char* what, const char* detail) {
    if (writing.exchange(true)) return;  // a crash inside the record's own writing, or a second thread
    if (prepared.folder[0] == 0) return;
    char path[1200];
    char number[24];
    path[0] = 0;
    std::strncat(path, prepared.folder, sizeof path - 1);
    std::strncat(path, "/crash-", sizeof path - std::strlen(path) - 1);
    std::strncat(path, Number(static_cast<unsigned long long>(std::time(nullptr)), number), sizeof path - std::strlen(path) - 1);
    std::strncat(path, "-", sizeof path - std::strlen(path) - 1);
    std::strncat(path, Number(static_cast<unsigned long long>(::getpid()), number), sizeof path - std::strlen(path) - 1);
    std::strncat(path, ".new", sizeof path - std::strlen(path) - 1);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Put(fd, "Landmarks ");
    Put(fd, prepared.version);
    Put(fd, " stopped: ");
    Put(fd, what);
    if (detail && detail[0]) {
        Put(fd, ": ");
        Put(fd, detail);
    }
    Put(fd, "\ntime ");
    Put(fd, Number(static_cast<unsigned long long>(std::time(nullptr)), number));
    Put(fd, "\n\nBacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    Put(fd, "\nLast log lines:\n");
    const size_t next = lastLines.next.load();
    for (size_t i = 0; i < CrashRecord::logLinesKept; ++i) {
        const auto& line = lastLines.lines[(next + i) % CrashRecord::logLinesKept];
        if (line[0] == 0) continue;
        Put(fd, line.data(), strnlen(line.data(), lineBytes));
        Put(fd, "\n");
    }
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int signal) {
    WriteRecord(SignalName(signal), nullptr);
    // The default action now, so the system sees the crash it was (a core file, the status).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnTerminate() {
    char detail[lineBytes] = "unknown";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::strncpy(detail, ex.what(), sizeof detail - 1);
        } catch (...) {
        }
    }
    WriteRecord("an uncaught exception", detail);
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

class LastLinesSink : public LogSink {
public:
    void Write(LogLevel, std::string_view line) override {
        const size_t slot = lastLines.next.fetch_add(1) % CrashRecord::logLinesKept;
        auto& into = lastLines.lines[slot];
        const size_t n = std::min(line.size(), lineBytes - 1);
        std::memcpy(into.data(), line.data(), n);
        into[n] = 0;
    }
};

bool IsRecord(const fs::path& p, std::string_view extension) {
    const std::string name = p.filename().string();
    return name.rfind("crash-", 0) == 0 && p.extension() == extension;
}

}  // namespace

void CrashRecord::Install(const fs::path& folder, const std::string& version) {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::strncpy(prepared.folder, folder.string().c_str(), sizeof prepared.folder - 1);
    std::strncpy(prepared.version, version.c_str(), sizeof prepared.version - 1);
    void* warmUp[1];
    ::backtrace(warmUp, 1);  // loads the unwinder now: its first call may allocate
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

std::shared_ptr<LogSink> CrashRecord::LastLinesSink() { return std::make_shared<class LastLinesSink>(); }

std::vector<fs::path> CrashRecord::TakeNew(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> fresh, kept;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (IsRecord(entry.path(), ".new")) fresh.push_back(entry.path());
        else if (IsRecord(entry.path(), ".txt")) kept.push_back(entry.path());
    }
    std::sort(fresh.begin(), fresh.end());
    std::vector<fs::path> taken;
    for (const fs::path& p : fresh) {
        fs::path seen = p;
        seen.replace_extension(".txt");
        fs::rename(p, seen, ec);
        if (ec) continue;
        taken.push_back(seen);
        kept.push_back(seen);
    }
    // Oldest first by the time in the name (the same number of digits for centuries to come).
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + recordsKept < kept.size(); ++i) fs::remove(kept[i], ec);
    std::erase_if(taken, [&](const fs::path& p) { return !fs::exists(p, ec); });
    return taken;
}

}  // namespace engine
