#pragma once
// One copy of the game per data folder: two copies saving into the same slot files would undo each
// other's progress. The lock is an advisory lock on a file in the folder, held for the life of the
// object; the system lets go of it when the process ends, also after a crash, so it never goes stale.

#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* fileName = "landmarks.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder (heldByOther set) or the lock file cannot be made;
    // error then says why.
    bool Acquire(const std::string& folder, std::string* error = nullptr, bool* heldByOther = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
