#pragma once
// The log: information, warning and error lines, sent to every sink whose level lets them through.
// Sinks: standard error, a file in the data folder, and a capture that tests read back.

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
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped before they reach any sink.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

// "[warning] message" lines on standard error.
class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file, each after its UTC time stamp ("2026-05-01T09:30:00.250Z [info] ..."); the
// file is opened once and flushed after every line so a crash keeps them.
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
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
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
