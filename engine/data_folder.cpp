/*
 * Reads, replaces, renames, removes and lists the files of one flat folder, so that a reader finds
 * either the old text or the whole new one. A write fills a temporary file beside its target,
 * flushes it, renames it over the target and then flushes the folder itself. A caller's file name
 * is checked before it becomes a path. Failures come back as a false or empty result, with the
 * reason through an optional pointer and an errno value kept per thread. Process-wide hooks tell a
 * listener of finished changes and let tests step in between.
 */
#include "engine/data_folder.h"

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::atomic<WriteFault> writeFault{WriteFault::None};

// A static inside the function is built on first use, so a listener can be set even while other
// files' globals are still being initialised.
std::function<void()>& OnChanged() {
    static std::function<void()> onChanged;
    return onChanged;
}

// The folder's files changed: true, after the platform heard of it.
bool Changed() {
    if (const std::function<void()>& onChanged = OnChanged()) onChanged();
    return true;
}

std::atomic<unsigned> tempCounter{0};
std::atomic<FolderChangeHook> changeHook{nullptr};

void AboutToChange(FolderChange change, std::string_view name) {
    // The hook is loaded once into a local: testing and calling the atomic separately could call
    // null if it were cleared in between.
    if (FolderChangeHook hook = changeHook.load()) hook(change, name);
}
// Success does not reset this, so it tells something only after a failure. Checks that have no
// errno of their own store a fitting one, such as EFBIG for a file over the limit.
thread_local int lastErrorCode = 0;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string SystemError(std::string_view what, const std::string& path, int err) {
    lastErrorCode = err;
    return std::string(what) + " " + path + ": " + std::strerror(err);
}

// Reads the rest of a regular file, refusing it once it holds more than limit bytes.
bool ReadAll(int fd, const std::string& path, std::string& text, std::string* error) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, SystemError("cannot read", path, errno));
            return false;
        }
        if (n == 0) return true;
        // The text never holds more than the limit, so the subtraction cannot wrap. With 10 bytes
        // of room left, a read of 10 is appended and a read of 11 is refused before it is.
        if (static_cast<size_t>(n) > DataFolder::MaxFileBytes - text.size()) {
            lastErrorCode = EFBIG;
            SetError(error, "cannot read " + path + ": larger than " + std::to_string(DataFolder::MaxFileBytes) + " bytes");
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

// Matches the names WriteText gives its temporary files: <name>.tmp-<pid>-<counter>.
bool IsTempName(std::string_view name) {
    // The last ".tmp-" counts, and something must stand before it. In "save.tmp-812-3" the rest is
    // "812-3", its dash is at 3 and both sides are digits, so it matches; "save.tmp-812" has no
    // dash and does not.
    size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + 5);
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Writes everything, going on after partial writes and interruptions.
bool WriteAll(int fd, std::string_view text, int& err) {
    size_t limit = text.size();
    // The simulated full disk really leaves half the text behind: of 10 bytes 5 are written, then
    // ENOSPC is reported below. An empty text has no half to lose and still succeeds.
    if (writeFault.load() == WriteFault::ShortWrite) limit /= 2;
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, text.data() + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (limit < text.size()) {
        err = ENOSPC;
        return false;
    }
    return true;
}

// A rename is only on disk once the directory that holds it is.
bool SyncDirectory(const std::string& dir, std::string* error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, SystemError("cannot open folder", dir, errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // Kept before close, which may set errno itself.
    int err = errno;
    ::close(fd);
    if (!ok) SetError(error, SystemError("cannot flush folder", dir, err));
    return ok;
}

// The first failure of a chain of steps; later failures do not overwrite it.
struct Failure {
    std::string_view what;
    int err = 0;
    void Set(std::string_view w, int e) {
        // An empty what means no failure yet, so callers must pass a non-empty text, and one that
        // outlives this struct, since only a view of it is held.
        if (!what.empty()) return;
        what = w;
        err = e;
    }
    bool Any() const { return !what.empty(); }
};

// Fills the temporary file; on failure it is closed and removed.
bool WriteTemp(const std::string& temp, std::string_view text, std::string* error) {
    // The comma expression sets errno and yields -1, so the simulated read-only folder takes the
    // same error path as a failed open. O_EXCL refuses a file that already exists instead of
    // overwriting it.
    int fd = writeFault.load() == WriteFault::ReadOnlyFolder ? (errno = EROFS, -1)
                                                             : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, SystemError("cannot create", temp, errno));
        return false;
    }
    Failure failure;
    int err = 0;
    if (!WriteAll(fd, text, err)) failure.Set("cannot write", err);
    if (writeFault.load() == WriteFault::FailAfterTempWrite) failure.Set("cannot write", EIO);
    if (!failure.Any() && ::fsync(fd) != 0) failure.Set("cannot flush", errno);
    // Closing happens whatever failed before, so the descriptor never leaks; an earlier failure
    // stays the one reported. A failed close counts too, as it can be the first sign of a lost
    // write.
    if (::close(fd) != 0) failure.Set("cannot close", errno);
    if (writeFault.load() == WriteFault::FailBeforeRename) failure.Set("cannot rename", EIO);
    if (!failure.Any()) return true;
    SetError(error, SystemError(failure.what, temp, failure.err));
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::string DataFolder::PathOf(std::string_view name) const { return (dir_ / std::string(name)).string(); }

bool DataFolder::IsValidName(std::string_view name, std::string* error) {
    const char* why = nullptr;
    if (name.empty()) why = "empty";
    else if (name.find('\0') != std::string_view::npos) why = "holds a NUL";
    else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        why = "holds a path separator";
    else if (name.find("..") != std::string_view::npos) why = "holds \"..\"";
    else if (name == ".") why = "names the folder itself";
    if (!why) return true;
    std::string shown(name);
    // A NUL would cut the message short wherever it is read as a C string.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    SetError(error, "invalid file name \"" + shown + "\": " + why);
    return false;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* error) const {
    if (!IsValidName(name, error)) return std::nullopt;
    std::string path = PathOf(name);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOFOLLOW: a link could lead anywhere.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
        // Saved first, because building the message allocates and could change errno.
        int err = errno;
        SetError(error, err == ELOOP ? (lastErrorCode = err, "cannot open " + path + ": it is a link, not a file")
                                     : SystemError("cannot open", path, err));
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        SetError(error, SystemError("cannot read", path, errno));
    } else if (!S_ISREG(info.st_mode)) {
        lastErrorCode = EINVAL;
        SetError(error, "cannot read " + path + ": not a regular file");
    } else if (static_cast<uint64_t>(info.st_size) > MaxFileBytes) {
        lastErrorCode = EFBIG;
        SetError(error, "cannot read " + path + ": larger than " + std::to_string(MaxFileBytes) + " bytes");
    } else {
        // The size is only a hint to avoid regrowing the string; ReadAll goes on to the real end
        // and checks the limit again.
        text.reserve(static_cast<size_t>(info.st_size));
        ok = ReadAll(fd, path, text, error);  // the file may grow while it is read
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return text;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text, std::string* error) {
    if (!IsValidName(name, error)) return false;
    std::string target = PathOf(name);
    // Unique per process and per call, so two writers never share a temporary file.
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    if (!WriteTemp(temp, text, error)) return false;
    // The new text is complete and flushed by now, but the target still holds its old content, so
    // a hook called here sees the state just before the switch.
    AboutToChange(FolderChange::Write, name);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, SystemError("cannot rename", temp, errno));
        ::unlink(temp.c_str());
        return false;
    }
    return SyncDirectory(dir_.string(), error) && Changed();
}

bool DataFolder::Exists(std::string_view name) const {
    if (!IsValidName(name)) return false;
    struct stat st;
    // Since lstat does not follow links, a link counts as existing even when its target is gone,
    // and so does a subfolder.
    return ::lstat(PathOf(name).c_str(), &st) == 0;
}

bool DataFolder::Remove(std::string_view name, std::string* error) {
    if (!IsValidName(name, error)) return false;
    std::string path = PathOf(name);
    AboutToChange(FolderChange::Remove, name);
    if (::unlink(path.c_str()) != 0) {
        SetError(error, SystemError("cannot remove", path, errno));
        return false;
    }
    return Changed();
}

bool DataFolder::Rename(std::string_view from, std::string_view to, std::string* error) {
    if (!IsValidName(from, error) || !IsValidName(to, error)) return false;
    std::string source = PathOf(from);
    AboutToChange(FolderChange::Rename, from);
    if (writeFault.load() == WriteFault::ReadOnlyFolder) errno = EROFS;
    // The simulated fault short-circuits, so rename is not called and the EROFS set above is what
    // the error reports.
    if (writeFault.load() == WriteFault::ReadOnlyFolder || ::rename(source.c_str(), PathOf(to).c_str()) != 0) {
        SetError(error, SystemError("cannot rename", source, errno));
        return false;
    }
    return SyncDirectory(dir_.string(), error) && Changed();
}

std::vector<std::string> DataFolder::List(std::string_view suffix) const {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the loop without being reported: a missing folder gives an empty list, and a
    // failure halfway gives the names found so far.
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.ends_with(suffix) && !IsTempName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The writer of a temporary file whose process is gone was killed in the middle of a write.
static int RemoveAbandonedTempFiles(const std::filesystem::path& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (!IsTempName(name)) continue;
        std::string_view rest = std::string_view(name).substr(name.rfind(".tmp-") + 5);
        long pid = std::strtol(std::string(rest.substr(0, rest.find('-'))).c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH proves it
        // gone; EPERM means it lives under another user, so its file stays. Zero and negative
        // numbers are skipped because kill would take them as process groups.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

bool DataFolder::EnsureExists(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // Leftovers are cleared only once the folder is known to be there, and failing to remove one
    // does not make this call fail.
    if (!ec && std::filesystem::is_directory(dir_, ec)) {
        RemoveAbandonedTempFiles(dir_);
        return true;
    }
    SetError(error, "cannot create folder " + dir_.string() + ": " + (ec ? ec.message() : "not a folder"));
    return false;
}

void DataFolder::SetWriteFaultForTests(WriteFault fault) { writeFault.store(fault); }

void DataFolder::SetOnChanged(std::function<void()> onChanged) { OnChanged() = std::move(onChanged); }

void DataFolder::SetChangeHookForTests(FolderChangeHook hook) { changeHook.store(hook); }

int DataFolder::LastErrorCode() { return lastErrorCode; }

}  // namespace engine
