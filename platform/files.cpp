/*
 * Wraps POSIX descriptors in a move-only File that retries interrupted calls and loops until a
 * read or write is complete. create_temporary_beside builds on exclusive creation to find an
 * unused name beside a target. LineReader buffers a File in 64 KiB chunks and cuts lines at LF,
 * dropping a CR that directly precedes it. Failures return false or nothing and leave errno from
 * the failing call.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#ifndef O_NOFOLLOW
// Where a flag is missing it becomes 0, so the open calls still compile and simply go without it.
#define O_NOFOLLOW 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace vsr {

// The source is left at -1, so its destructor closes nothing.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// The self-move check keeps close() from shutting the descriptor that is about to be kept.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

File::~File() { close(); }

File File::open_read(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return File(fd);
}

File File::create_exclusive(const std::string& path) {
  int fd;
  do {
    // The 0666 mode is reduced by the process umask. O_EXCL together with O_NOFOLLOW refuses any
    // existing name, a dangling link included.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_BINARY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return File(fd);
}

bool File::write_all(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that accepts no bytes would loop forever, so it is treated as a full device.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool File::write_all(const std::string& text) {
  return write_all(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::size_t> File::read_full(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    // End of file stops early, so the count can be short; an empty file gives 0, not nothing.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool File::seek(std::uint64_t offset) {
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
}

std::optional<std::uint64_t> File::position() {
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at == static_cast<off_t>(-1)) return std::nullopt;
  return static_cast<std::uint64_t>(at);
}

std::optional<std::uint64_t> File::size() {
  struct stat info;
  if (::fstat(fd_, &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool File::sync_and_close() {
  if (fd_ < 0) return true;
  const bool synced = ::fsync(fd_) == 0;
  // errno is saved because close() may overwrite it, and a failed fsync's error is the one
  // reported.
  const int saved = errno;
  const bool closed = close();
  if (!synced) errno = saved;
  return synced && closed;
}

bool File::close() {
  if (fd_ < 0) return true;
  // fd_ is cleared before closing, so a failed close is never retried on a descriptor number that
  // may since be reused.
  const int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0;
}

File create_temporary_beside(const std::string& path, std::string& chosen) {
  const std::size_t slash = path.find_last_of('/');
  // The directory keeps its trailing slash. A path without a slash gives a name in the current
  // directory.
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string stem = directory + ".vsr-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    // For "out/a.vsr" in process 42 the names tried are out/.vsr-42-0.tmp, then -1, and so on.
    chosen = stem + std::to_string(attempt) + ".tmp";
    File file = File::create_exclusive(chosen);
    // Stops on success, on any error other than EEXIST, or after the thousandth name. A closed
    // File comes back with errno still set.
    if (file.is_open() || errno != EEXIST || attempt == 999) return file;
  }
}

bool file_exists(const std::string& path) {
  struct stat info;
  // lstat is used, so a dangling link counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

bool remove_file(const std::string& path) {
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

bool rename_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool LineReader::fill() {
  if (at_end_) return false;
  // The consumed text is dropped, so the unread part moves to the front and the buffer grows only
  // by the length of one unfinished line.
  buffer_.erase(0, next_);
  next_ = 0;
  const std::size_t old_size = buffer_.size();
  constexpr std::size_t kChunk = 64 * 1024;
  buffer_.resize(old_size + kChunk);
  auto got = file_.read_full(
      std::span(reinterpret_cast<std::uint8_t*>(buffer_.data()) + old_size, kChunk));
  if (!got) {
    failed_ = true;
    at_end_ = true;
    // On a read error the spare space is cut off again, so the buffered text is left unchanged.
    buffer_.resize(old_size);
    return false;
  }
  buffer_.resize(old_size + *got);
  // A short read can only mean end of file here, because read_full fills the chunk otherwise.
  if (*got < kChunk) at_end_ = true;
  return *got > 0;
}

bool LineReader::read_line(std::string& line) {
  std::size_t searched = next_;
  for (;;) {
    const std::size_t lf = buffer_.find('\n', searched);
    if (lf != std::string::npos) {
      std::size_t end = lf;
      // The CR is dropped only when it lies within this line, not when the LF opens the line.
      if (end > next_ && buffer_[end - 1] == '\r') --end;
      line.assign(buffer_, next_, end - next_);
      next_ = lf + 1;
      return true;
    }
    // The unread text has no LF yet. After fill() moves it to offset 0, its length is where the
    // new bytes start, so the search resumes there.
    searched = buffer_.size() - next_;
    if (!fill()) break;
    // fill() moved the unread text to the front of the buffer.
  }
  // Text after the last LF is returned as a final line, except after a read error, when the call
  // reports false.
  if (failed_ || next_ >= buffer_.size()) return false;
  line.assign(buffer_, next_, std::string::npos);
  next_ = buffer_.size();
  return true;
}

}  // namespace vsr
