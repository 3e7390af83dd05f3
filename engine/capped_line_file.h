#pragma once
// A file of lines that never grows past a size: when the next line would take it past maxBytes, the
// file becomes <path>.1 (the one before becomes <path>.2, and so on, filesKept files in all, the oldest
// dropped) and a new file starts. Lines are flushed one by one, so a crash keeps every line written.
// A file that cannot be opened or written is reported once (and once more when it works again); the
// lines meanwhile are lost, nothing else fails. Main thread only.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace engine {

class CappedLineFile {
public:
    CappedLineFile(std::filesystem::path path, size_t maxBytes, int filesKept);
    ~CappedLineFile();
    CappedLineFile(const CappedLineFile&) = delete;
    CappedLineFile& operator=(const CappedLineFile&) = delete;

    // Appends line and a line break; false when it could not be written.
    bool Append(std::string_view line);
    const std::filesystem::path& Path() const { return path_; }

private:
    bool Open();
    void Close();

    std::filesystem::path path_;
    size_t maxBytes_;
    int filesKept_;
    std::FILE* file_ = nullptr;
    size_t size_ = 0;
    FailureEpisode failures_;
};

}  // namespace engine
