#include "table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace server {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Modified within the last `settle` by the system's clock. A time stamp far in the future (a clock that
// was set back) cannot tell, and counts as settled.
bool ChangedRecently(const struct stat& info, std::chrono::milliseconds settle) {
    if (settle.count() <= 0) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double age = static_cast<double>(now.tv_sec - info.st_mtim.tv_sec) + (now.tv_nsec - info.st_mtim.tv_nsec) * 1e-9;
    return age > -1 && age * 1000 < static_cast<double>(settle.count());
}

// The rest of the file, up to limit bytes.
bool ReadAll(int fd, size_t limit, std::string& bytes, std::string& error) {
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (count == 0) return true;
        if (static_cast<size_t>(count) > limit - bytes.size()) {
            error = "larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
}


}  // namespace

TableRead ReadTableFile(const std::string& path, size_t limit, std::chrono::milliseconds settle, std::string& bytes,
                        std::string& error) {
    bytes.clear();
    // O_NONBLOCK: a FIFO given as the table must not hang the server waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return TableRead::Refused;
    }
    struct stat before {}, after {};
    TableRead result = TableRead::Refused;
    if (::fstat(fd, &before) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(before.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<uint64_t>(before.st_size) > limit) {
        error = "larger than " + std::to_string(limit) + " bytes";
    } else if (ChangedRecently(before, settle)) {
        result = TableRead::Changing;
        error = "it is still being written";
    } else if (ReadAll(fd, limit, bytes, error)) {
        const bool same = ::fstat(fd, &after) == 0 && SameFile(before, after) &&
                          bytes.size() == static_cast<size_t>(before.st_size);
        result = same ? TableRead::Read : TableRead::Changing;
        if (!same) error = "it changed while it was read";
    }
    ::close(fd);
    if (result != TableRead::Read) bytes.clear();
    return result;
}

}  // namespace server
