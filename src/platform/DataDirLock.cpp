/*
 * Claims a data directory through a non-blocking exclusive flock on a file inside it; the open
 * descriptor is the lock, so fd_ keeps it until the destructor.
 */
#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tv {

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path p = LockPath(dir);
    const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "cannot open " + p.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means someone else holds the lock; after other errors busy_ stays false, so
        // callers can tell the two failures apart.
        busy_ = errno == EWOULDBLOCK;
        error_ = busy_ ? "another Thornvale is already running on the data dir " + dir.string()
                       : "cannot lock " + p.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace tv
