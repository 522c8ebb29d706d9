// Test helpers: temporary directories, whole-file reads and writes, a
// console whose output can be read back, and running the built tools as a
// user runs them (their own process, a working directory, standard input).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace vsr::test {

// Paths of the built tools.
extern const std::string kVsrcomp;
extern const std::string kVsrlist;
extern const std::string kVsrtype;
extern const std::string kVsrdrain;
// Directory of the shared test fixtures.
extern const std::filesystem::path kFixtures;

// A fresh directory, removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Changes the current directory for the life of the object.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::filesystem::path& to);
  ~ScopedChdir();

 private:
  std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& path);
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Names of the entries in a directory, sorted.
std::vector<std::string> list_directory(const std::filesystem::path& path);

// A console that prints into temporary files.
class CapturedConsole {
 public:
  CapturedConsole();
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;
  Console& console() { return console_; }
  std::string out();
  std::string err();

 private:
  Console console_;
};

struct ToolRun {
  int status = -1;  // exit status; 128 + signal when a signal ended it
  std::string out;
  std::string err;
};

struct ToolOptions {
  std::string input;  // standard input
  // Environment changes: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> env;
  int timeout_seconds = 60;
  // Largest file the tool may write, in bytes; a longer write fails as on
  // a full disk.
  std::optional<std::uint64_t> file_size_limit;
};

// Runs `program` with `args` in `directory`. VESPRALDIR is removed from the
// environment unless `options` sets it.
ToolRun run_tool(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& directory, const ToolOptions& options = {});

}  // namespace vsr::test
