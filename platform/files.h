// File services: raw binary files with checked reads and writes, exclusive
// creation, and scripts read as text (a line ends at LF; a CR right before
// the LF belongs to the line end). Every failure leaves errno set for the
// caller's system error report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vsr {

// An open file, closed when the object goes.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Opens an existing file for reading only.
  static File open_read(const std::string& path);
  // Creates a new file for reading and writing; fails when anything, a link
  // included, already stands under the name.
  static File create_exclusive(const std::string& path);

  bool is_open() const { return fd_ >= 0; }
  // Writes every byte or fails (a short write is a failure, errno ENOSPC).
  bool write_all(std::span<const std::uint8_t> bytes);
  bool write_all(const std::string& text);
  // Reads until `bytes` is full or the file ends; the count read, or
  // nothing on an error.
  std::optional<std::size_t> read_full(std::span<std::uint8_t> bytes);
  bool seek(std::uint64_t offset);
  std::optional<std::uint64_t> position();
  std::optional<std::uint64_t> size();
  // Flushes to the device and closes; false when either fails.
  bool sync_and_close();
  // Closes; false when the system reports an error.
  bool close();

 private:
  explicit File(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Creates a new file with a fresh name in the directory of `path`, for a
// file that will be renamed to `path` once it is complete. `chosen` gets
// the name.
File create_temporary_beside(const std::string& path, std::string& chosen);

bool file_exists(const std::string& path);
// Removes a file; a file that is not there counts as removed.
bool remove_file(const std::string& path);
// Replaces `to` by `from` in one step.
bool rename_file(const std::string& from, const std::string& to);

// Reads a text file line by line, whatever the length of a line.
class LineReader {
 public:
  explicit LineReader(File file) : file_(std::move(file)) {}
  // The next line without its line end; false at the end of the file, or on
  // an error (then failed() is true and errno is set).
  bool read_line(std::string& line);
  bool failed() const { return failed_; }

 private:
  bool fill();
  File file_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
};

}  // namespace vsr
