#pragma once
// What a crash leaves behind: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an
// uncaught exception the game writes a record into the state folder — the signal or the exception,
// the version, a backtrace and the last log lines — then ends as it would have. The handler only uses
// calls that are safe in a signal handler (open, write, close, and a backtrace whose library was loaded
// at Install); everything it writes was prepared beforehand in fixed buffers.
//
// A record is written as "crash-<unix time>-<pid>.new". The next start takes the new ones (TakeNew):
// each is renamed to ".txt", so it is announced once, and only the last few records are kept.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {

class CrashRecord {
public:
    static constexpr int recordsKept = 5;
    static constexpr size_t logLinesKept = 24;

    // Handlers for the fatal signals and std::terminate; the records go into `folder`. Once per process.
    static void Install(const std::filesystem::path& folder, const std::string& version);
    // A log sink that keeps the last lines for the record (add it to engine::Log).
    static std::shared_ptr<LogSink> LastLinesSink();

    // The records written since the last call (by earlier runs), oldest first, now renamed to .txt;
    // older records beyond recordsKept are removed.
    static std::vector<std::filesystem::path> TakeNew(const std::filesystem::path& folder);
};

}  // namespace engine
