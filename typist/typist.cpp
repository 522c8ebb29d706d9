#include "typist/typist.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "compiler/compile.h"
#include "compiler/text.h"
#include "platform/lock.h"

namespace vsr::typist {
namespace {

constexpr std::int64_t kMaxCharDelay = 32767;  // the delay is a 16-bit signed value
constexpr std::int64_t kMaxLineDelay = 59;     // it is written as the seconds of mm:ss.ttt
constexpr std::size_t kChunk = 64 * 1024;

void on_lock_wait() {
  std::fputs("Waiting for another VSRTYPE in this directory to finish.\n", stdout);
  std::fflush(stdout);
}

std::optional<int> read_delay(std::string_view argument, std::int64_t highest) {
  const std::int64_t value = comp::read_number(argument).value;
  if (value < 0 || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<int> read_char_delay(std::string_view argument) {
  return read_delay(argument, kMaxCharDelay);
}

std::optional<int> read_line_delay(std::string_view argument) {
  return read_delay(argument, kMaxLineDelay);
}

std::optional<std::uint64_t> write_typing_script(Console& console, File& text, File& script,
                                                 const TypingOptions& options) {
  TypingScript typing(options);
  std::string out = typing.start();
  std::vector<std::uint8_t> buffer(kChunk);
  for (;;) {
    const auto got = text.read_full(buffer);
    if (!got) {
      console.system_error("Error reading text file", errno);
      return std::nullopt;
    }
    typing.add(std::string_view(reinterpret_cast<const char*>(buffer.data()), *got), out);
    if (*got < buffer.size()) break;
    if (!script.write_all(out)) {
      console.system_error("Error writing temporary file", errno);
      return std::nullopt;
    }
    out.clear();
  }
  typing.finish(out);
  if (!script.write_all(out)) {
    console.system_error("Error writing temporary file", errno);
    return std::nullopt;
  }
  return typing.lines();
}

int make_typing_recording(Console& console, File text, const std::string& output_path,
                          const TypingOptions& options) {
  // Held until the script is removed again: another typist in this
  // directory would otherwise replace the script this one compiles.
  const std::optional<DirectoryLock> lock = DirectoryLock::acquire(kTypistLockName, on_lock_wait);
  if (!lock) {
    console.system_error("Error creating lock file", errno);
    return 1;
  }
  // A script left by a failed run goes first; the new one is created
  // exclusively, so nothing planted under its name can redirect the writes.
  remove_file(kTypingScriptName);
  File script = File::create_exclusive(kTypingScriptName);
  if (!script.is_open()) {
    console.system_error("Error opening temporary file", errno);
    return 1;
  }
  const std::optional<std::uint64_t> lines = write_typing_script(console, text, script, options);
  if (!lines) return 1;
  if (!script.close()) {
    console.system_error("Error writing temporary file", errno);
    return 1;
  }
  text.close();

  if (comp::compile_script(console, kTypingScriptName, output_path) != 0) return 1;
  remove_file(kTypingScriptName);
  console.print("%llu lines processed.\n", static_cast<unsigned long long>(*lines));
  return 0;
}

}  // namespace vsr::typist
