/*
 * Filters log lines by level, makes each one a single printable line and hands it to the
 * registered sinks. The level and the sink list live in one process-wide state behind a mutex; a
 * write copies the list under that lock and calls the sinks after releasing it. Sinks can be
 * chained, since the folding sink forwards to an inner one, and the file sink looks at the count
 * of living standard error sinks to decide where its lines go after a failure. Failure episodes
 * sit on top and log through the same entry point.
 */
#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Built on first use, so code that logs during static initialisation already finds a working
// state.
LogState& State() {
    static LogState state;
    return state;
}

// Takes an unsigned char because a plain char may be signed: bytes from 0x80 up would then be
// negative and count as control characters, breaking UTF-8 text.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

void AppendEscaped(std::string& out, unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", c);
    out += text;
}

// The message with its control characters escaped; most messages have none and are passed on as they are.
std::string_view OneLine(std::string_view message, std::string& storage) {
    if (std::none_of(message.begin(), message.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
        return message;
    storage.reserve(message.size() + 16);
    for (char c : message) {
        if (IsControl(static_cast<unsigned char>(c))) AppendEscaped(storage, static_cast<unsigned char>(c));
        else storage += c;
    }
    // The result views either message or storage, so both must outlive it.
    return storage;
}

}  // namespace

// maxShown counts input bytes, not output: "a", newline, "b" with a limit of 2 gives a\x0a... in
// full. Doubling backslashes keeps a literal \x0a in the text distinct from an escaped newline.
std::string Log::Printable(std::string_view text, size_t maxShown) {
    std::string shown;
    shown.reserve(std::min(text.size(), maxShown) + 8);
    for (size_t i = 0; i < text.size() && i < maxShown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') shown += "\\\\";
        else if (IsControl(c)) AppendEscaped(shown, c);
        else shown += static_cast<char>(c);
    }
    if (text.size() > maxShown) shown += "...";
    return shown;
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

// On failure level keeps its old value, so a caller can preset a default.
bool ParseLogLevel(std::string_view text, LogLevel& level) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (text == ToString(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Sinks are called outside the lock so that a sink may log or change the sink list.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (level < s.level) return;
        // The copied pointers keep each sink alive through the loop below, even if another thread
        // removes it meanwhile; such a sink may still get this line.
        sinks = s.sinks;
    }
    std::string storage;
    const std::string_view line = OneLine(message, storage);
    for (auto& sink : sinks) sink->Write(level, line);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    std::erase(State().sinks, sink);
}

// The last reference to a sink may go here with the lock held, so a sink's destructor must not
// call Log.
void Log::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

namespace {

std::atomic<int> liveStderrSinks{0};

void PrintLine(std::FILE* file, LogLevel level, std::string_view line) {
    std::fprintf(file, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
}

}  // namespace

StderrSink::StderrSink(LogLevel lowest) : lowest_(lowest) { ++liveStderrSinks; }
StderrSink::~StderrSink() { --liveStderrSinks; }
int StderrSink::LiveCount() { return liveStderrSinks.load(); }

void StderrSink::Write(LogLevel level, std::string_view line) {
    if (level >= lowest_.load()) PrintLine(stderr, level, line);
}

FoldingSink::~FoldingSink() { EndRun(); }

// repeats_ counts the copies after the first, which was already written: four equal lines leave it
// at 3 and the summary says 4. A line that came once gets no summary.
void FoldingSink::EndRun() {
    if (repeats_ == 0) return;
    const std::string summary = lastLine_ + " (" + std::to_string(repeats_ + 1) + " times in a row)";
    repeats_ = 0;
    inner_->Write(lastLevel_, summary);
}

void FoldingSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (level == lastLevel_ && line == lastLine_) {
        ++repeats_;
        return;
    }
    // Must run before the two assignments below, as the summary is built from the old line and
    // level. The inner sink is called with mutex_ held, which keeps summary and new line in order
    // but means it must not write back into this sink.
    EndRun();
    lastLevel_ = level;
    lastLine_ = std::string(line);
    inner_->Write(level, line);
}

FileSink::FileSink(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "a")) {
    if (!file_) Fail("cannot open", errno);
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::Rotate(const std::string& path, int runs) {
    std::error_code ec;
    auto numbered = [&path](int n) { return n == 0 ? path : path + "." + std::to_string(n); };
    std::filesystem::remove(numbered(runs - 1), ec);
    // Goes from the oldest down so that each target name is already free. With runs = 3: path.2 is
    // removed, path.1 becomes path.2, path becomes path.1. Missing files only set ec, which is
    // ignored.
    for (int n = runs - 2; n >= 0; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
}

std::string FileSink::TimeStamp(double utcSeconds) {
    // floor, not truncation, keeps the fraction from going negative before 1970: -0.25 gives
    // second -1 and 750 ms.
    const double whole = std::floor(utcSeconds);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    // For a tiny negative time such as -1e-20 the difference rounds to 1.0, which would print 1000
    // without the cap.
    const int millis = std::min(999, static_cast<int>((utcSeconds - whole) * 1000));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];  // room for any int in every field, so the compiler can prove nothing is cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

void FileSink::Fail(const char* what, int err) {
    if (failed_) return;
    failed_ = true;
    // Printed directly, since a warning sent through Log could come straight back to this sink.
    std::fprintf(stderr, "[warning] Log: %s %s (%s); log lines go to standard error\n", what, path_.c_str(),
                 std::strerror(err));
}

void FileSink::Write(LogLevel level, std::string_view line) {
    if (file_ && !failed_) {
        // The real clock, not the device clock the game may replace: the log says when things happened.
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::fprintf(file_, "%s ", TimeStamp(now).c_str());
        PrintLine(file_, level, line);
        // ferror also catches an error from the two prints above that the flush itself doesn't
        // report. After a failure control falls through, so this very line still gets its chance
        // on standard error.
        if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
        Fail("cannot write", errno);
    }
    if (StderrSink::LiveCount() == 0) PrintLine(stderr, level, line);
}

bool FailureEpisode::Fail(std::string_view reason) {
    if (failures_++ > 0) return false;
    Log::Write(level_, what_ + " (" + std::string(reason) + "); further failures are counted, not logged");
    return true;
}

// Does nothing outside an episode, so it can be called after every success. The closing line is
// Info whatever level_ is, so a log level of Warning hides it.
void FailureEpisode::Succeed() {
    if (failures_ == 0) return;
    Log::Info(what_ + ": works again after " + std::to_string(failures_) + (failures_ == 1 ? " failure" : " failures"));
    failures_ = 0;
}

void CaptureSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    // Copied, because the view may point into a buffer that ends with Log::Write.
    lines_.push_back({level, std::string(line)});
}

std::vector<CaptureSink::Line> CaptureSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CaptureSink::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& l : lines_) texts.push_back(l.text);
    return texts;
}

// Takes no lock itself: Count locks the same non-recursive mutex.
bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }

size_t CaptureSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
