// A lock file that keeps two compilations in one directory apart: they share
// the fixed names of the intermediate files.
#pragma once

#include <optional>
#include <string>

namespace vsr {

class DirectoryLock {
 public:
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&&) = delete;
  DirectoryLock(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // Takes the lock held through the file at `path`, waiting while another
  // process holds it (`on_wait` runs once before waiting). Empty, with errno
  // set, when the lock file cannot be opened.
  static std::optional<DirectoryLock> acquire(const std::string& path, void (*on_wait)());

 private:
  DirectoryLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_ = -1;
};

}  // namespace vsr
