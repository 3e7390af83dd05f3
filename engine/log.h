#pragma once
// The log: information, warning and error lines, sent to every sink whose level lets them through.
// Sinks: standard error, a file in the data folder, and a capture that tests read back.

#include <atomic>
#include <memory>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* ToString(LogLevel level);
// Accepts "info", "warning" or "error"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Control characters in a message are written as \xNN, so no text can break a line in two or
    // steer a terminal.
    static void Write(LogLevel level, std::string_view message);
    // Text from outside (a file, a store, a download) as it should appear inside a log line: control
    // characters and backslashes escaped (\x0a, \\), cut after maxShown bytes with "...".
    static std::string Printable(std::string_view text, size_t maxShown = 200);

    // Lines below this level are dropped before they reach any sink.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

// "[warning] message" lines on standard error, from `lowest` up (the log's own level still applies).
class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel lowest = LogLevel::Info);
    ~StderrSink() override;
    void Write(LogLevel level, std::string_view line) override;
    void SetLowest(LogLevel lowest) { lowest_ = lowest; }
    // How many exist now: a file sink that fails sends its lines to standard error only when none does.
    static int LiveCount();

private:
    std::atomic<LogLevel> lowest_;
};

// Writes a run of the same line once into `inner`, and when another line ends the run (or the sink
// goes, at the end of the program) the line again with its count: "<line> (4 times in a row)".
class FoldingSink : public LogSink {
public:
    explicit FoldingSink(std::shared_ptr<LogSink> inner) : inner_(std::move(inner)) {}
    ~FoldingSink() override;
    void Write(LogLevel level, std::string_view line) override;

private:
    void EndRun();  // under the lock

    std::shared_ptr<LogSink> inner_;
    std::mutex mutex_;
    LogLevel lastLevel_ = LogLevel::Info;
    std::string lastLine_;
    int repeats_ = 0;
};

// Appends lines to a file, each after its UTC time stamp ("2026-05-01T09:30:00.250Z [info] ..."); the
// file is opened once and flushed after every line so a crash keeps them. When the file cannot be opened
// or written (a full disk, a read-only folder), that is said once on standard error, and from then on the
// lines go to standard error unless a StderrSink prints them already.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    // Keeps the logs of the last `runs` runs: path becomes path.1, path.1 becomes path.2, and so on; the
    // oldest beyond runs - 1 is removed. Call before opening path for the new run.
    static void Rotate(const std::string& path, int runs);
    // "2026-05-01T09:30:00.250Z" for seconds since 1970 UTC.
    static std::string TimeStamp(double utcSeconds);
    ~FileSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    bool HasFailed() const { return failed_; }
    void Write(LogLevel level, std::string_view line) override;

private:
    void Fail(const char* what, int err);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// A failure that may repeat every frame or every second (a save, a sync): logged as a warning once when
// it starts, counted while it lasts, and logged with the count once it ends. Not thread-safe.
class FailureEpisode {
public:
    // what: the start of the warning, e.g. "Progress: cannot save".
    explicit FailureEpisode(std::string what, LogLevel level = LogLevel::Warning)
        : what_(std::move(what)), level_(level) {}

    // True when this failure started an episode (and was logged).
    bool Fail(std::string_view reason);
    // Ends a running episode, logging how many failures it had.
    void Succeed();
    bool IsFailing() const { return failures_ > 0; }
    size_t Failures() const { return failures_; }

private:
    std::string what_;
    LogLevel level_;
    size_t failures_ = 0;
};

// Keeps every line in memory, for tests.
class CaptureSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;  // any line holding text
    size_t Count(std::string_view text) const;   // lines holding text
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// Adds a capture sink for the lifetime of the scope.
class ScopedLogCapture {
public:
    ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
    ~ScopedLogCapture() { Log::RemoveSink(sink_); }
    CaptureSink& operator*() { return *sink_; }
    CaptureSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
