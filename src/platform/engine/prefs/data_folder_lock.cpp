/*
 * The constructor opens the folder and tries flock without waiting; the descriptor it keeps
 * carries the lock until the destructor closes it.
 */
#include "platform/engine/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    // A failure here is not checked, since the open below then fails and reports it.
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        state_ = State::Unlockable;
        problem_ = std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return;
    // Read errno before close(), which may overwrite it.
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Unlockable;
    problem_ = std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
