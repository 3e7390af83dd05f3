/*
 * Opens a path once, then checks and reads through that one descriptor, so a path swapped
 * meanwhile cannot change which file is read. The size is tested twice: the reported size up
 * front, then the bytes as they arrive in ReadAll. Failures after the open fall through to the
 * single close, leaving their reason in error.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string TooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// The rest of the file; false once it holds more than maxBytes.
bool ReadAll(int fd, size_t maxBytes, std::string& bytes, std::string* error) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal came before any byte was read, so trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, std::strerror(errno));
            return false;
        }
        if (n == 0) return true;
        // bytes never exceeds maxBytes, so the unsigned subtraction cannot wrap. With a limit of
        // 10 and 8 held, 2 more pass and 3 fail.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
            SetError(error, TooLarge(maxBytes));
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string* error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer (regular files ignore the flag).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        SetError(error, std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        SetError(error, "not a regular file");
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        SetError(error, TooLarge(maxBytes));
    } else {
        // Only a size within maxBytes gets here, which bounds this allocation.
        bytes.reserve(static_cast<size_t>(info.st_size));
        ok = ReadAll(fd, maxBytes, bytes, error);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace engine
