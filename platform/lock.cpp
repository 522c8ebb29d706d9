#include "platform/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif

namespace vsr {

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock::~DirectoryLock() {
  if (fd_ < 0) return;
  // Remove the name while still holding the lock, so that a waiter that
  // locked the old file notices and starts again on a fresh one.
  ::unlink(path_.c_str());
  ::close(fd_);
}

std::optional<DirectoryLock> DirectoryLock::acquire(const std::string& path,
                                                    void (*on_wait)()) {
  bool announced = false;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return std::nullopt;
      }
      if (!announced && on_wait != nullptr) on_wait();
      announced = true;
      int rc;
      do {
        rc = ::flock(fd, LOCK_EX);
      } while (rc != 0 && errno == EINTR);
      if (rc != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return std::nullopt;
      }
    }
    // The holder before us removes the name on release; only a lock on the
    // file that still stands under the name counts.
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return DirectoryLock(path, fd);
    }
    ::close(fd);
  }
}

}  // namespace vsr
