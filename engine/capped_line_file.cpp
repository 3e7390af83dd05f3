#include "engine/capped_line_file.h"

#include <cerrno>
#include <cstring>

namespace engine {

CappedLineFile::CappedLineFile(std::filesystem::path path, size_t maxBytes, int filesKept)
    : path_(std::move(path)), maxBytes_(maxBytes), filesKept_(std::max(1, filesKept)), failures_("Cannot write " + path_.string()) {}

CappedLineFile::~CappedLineFile() { Close(); }

void CappedLineFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool CappedLineFile::Open() {
    if (file_) return true;
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        failures_.Fail(std::strerror(errno));
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<size_t>(size);
    return true;
}

bool CappedLineFile::Append(std::string_view line) {
    if (!Open()) return false;
    // A line longer than the cap still goes in, alone in its file: nothing is cut.
    if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) {
        Close();
        FileSink::Rotate(path_.string(), filesKept_);
        if (!Open()) return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF &&
                         std::fflush(file_) == 0;
    if (!written) {
        failures_.Fail(std::strerror(errno));
        Close();  // opened afresh next time, which also finds its size again
        return false;
    }
    size_ += line.size() + 1;
    failures_.Succeed();
    return true;
}

}  // namespace engine
