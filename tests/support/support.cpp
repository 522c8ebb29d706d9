/*
 * Test helpers that work on the real file system and real processes. Tool and fixture paths come
 * from build-time macros. TempDir and ScopedChdir undo their effects in their destructors and
 * never throw there. CapturedConsole points a Console at two temporary files and reads them back
 * on request. run_tool forks the tool with standard input, output and error redirected to files in
 * its own TempDir, then polls for its exit until a deadline.
 */
#include "tests/support/support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vsr::test {

// These macros are defined by the build.
const std::string kVsrcomp = VSRCOMP_BIN;
const std::string kVsrlist = VSRLIST_BIN;
const std::string kVsrtype = VSRTYPE_BIN;
const std::string kVsrdrain = VSRDRAIN_BIN;
const std::filesystem::path kFixtures = FIXTURES_DIR;

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vsr-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, inside pattern's buffer.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // canonical resolves symbolic links in the temporary path, so the stored path is the real one.
  path_ = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overloads keep both destructors from throwing.
  std::filesystem::remove_all(path_, ignored);
}

ScopedChdir::ScopedChdir(const std::filesystem::path& to)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(to);
}

ScopedChdir::~ScopedChdir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // Binary mode, so every byte is kept, zero bytes included.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  const std::string text = read_file(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so a failed open and a failed write both throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  write_file(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> list_directory(const std::filesystem::path& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

std::string read_stream(std::FILE* file) {
  // Flush so buffered output reaches the file before the rewind.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // Seeking back to the end makes later prints append, so each call returns everything printed so
  // far.
  std::fseek(file, 0, SEEK_END);
  return text;
}

}  // namespace

CapturedConsole::CapturedConsole() {
  console_.out = std::tmpfile();
  console_.err = std::tmpfile();
  if (console_.out == nullptr || console_.err == nullptr)
    throw std::runtime_error("tmpfile failed");
}

CapturedConsole::~CapturedConsole() {
  std::fclose(console_.out);
  std::fclose(console_.err);
}

std::string CapturedConsole::out() { return read_stream(console_.out); }
std::string CapturedConsole::err() { return read_stream(console_.err); }

ToolRun run_tool(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& directory, const ToolOptions& options) {
  // io holds the files for the child's standard streams. It is removed on return, after they are
  // read.
  TempDir io;
  const std::string in_path = (io / "stdin").string();
  const std::string out_path = (io / "stdout").string();
  const std::string err_path = (io / "stderr").string();
  write_file(in_path, options.input);

  std::vector<std::string> argv_storage;
  argv_storage.push_back(program);
  argv_storage.insert(argv_storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers point into argv_storage, which outlives execv in the child.
  for (std::string& a : argv_storage) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::unsetenv("VESPRALDIR");
    for (const auto& [name, value] : options.env) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    if (options.file_size_limit) {
      ::signal(SIGXFSZ, SIG_IGN);
      // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
      // tool.
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(*options.file_size_limit);
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 marks a failed setup and 127 a failed exec. _exit skips the parent's exit handlers and
    // stdio buffers copied into the child.
    if (in < 0 || out < 0 || err < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  ToolRun run;
  int wstatus = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  for (;;) {
    // WNOHANG polls every 2 ms, so the deadline can be checked between polls.
    const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    // After SIGKILL the blocking waitpid reaps the child, so the status shows the signal: 128 + 9
    // = 137.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      run.err = "test harness: tool did not finish in time\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = read_file(out_path);
  // += keeps the harness's timeout note ahead of the tool's own error output.
  run.err += read_file(err_path);
  return run;
}

}  // namespace vsr::test
