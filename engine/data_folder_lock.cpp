/*
 * Holds a folder for one running game with a non-blocking flock on a file inside it. The open
 * descriptor is the lock: Acquire keeps it in fd_, and Release or the destructor closes it.
 */
#include "engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::string& folder, std::string* error, bool* heldByOther) {
    if (heldByOther) *heldByOther = false;
    if (fd_ >= 0) return true;
    const std::string path = folder + "/" + fileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved before close, which may overwrite errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (heldByOther) *heldByOther = true;
            if (error) *error = "another copy of the game is using the data folder " + folder;
        } else if (error) {
            *error = "cannot lock " + path + ": " + std::strerror(err);
        }
        return false;
    }
    // For whoever looks at the folder: which process holds it.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is won, so a copy that loses never wipes the holder's pid. A
    // failure here is ignored, since the lock does not depend on the text.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t written = ::write(fd, pid.data(), pid.size());
        (void)written;
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor ends the lock
    fd_ = -1;
}

}  // namespace engine
