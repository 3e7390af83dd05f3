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

// Length of the valid UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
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

bool LooksLikeTable(std::string_view bytes, std::string& why) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8Length(bytes, i);
        if (length == 0) {
            why = "not UTF-8 text (byte " + std::to_string(i) + ")";
            return false;
        }
        i += length;
    }
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view row = bytes.substr(start, end - start);
        const size_t tab = row.find('\t');
        if (tab != std::string_view::npos && tab > 0) return true;
        start = end + 1;
    }
    why = bytes.empty() ? "empty" : "no row holds a keyword and a value";
    return false;
}

}  // namespace server
