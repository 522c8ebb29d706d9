// Making a typing recording: the delays from the command line, and the run
// that writes the typing script, compiles it and removes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "typist/typing_script.h"

namespace vsr::typist {

// The temporary script, in the current directory.
inline constexpr const char* kTypingScriptName = "VSRTYPE.$$$";
// The lock that keeps two typists in one directory off each other's script.
inline constexpr const char* kTypistLockName = "VSRTYPE.LCK";

// The character delay argument, read as a decimal number (text without
// digits is 0); nothing when it is negative or above 32767.
std::optional<int> read_char_delay(std::string_view argument);
// The line delay argument; nothing when it is outside 0 to 59.
std::optional<int> read_line_delay(std::string_view argument);

// Writes the typing script of `text` into `script`; the number of text
// lines, or nothing after a read or write error that has been reported.
std::optional<std::uint64_t> write_typing_script(Console& console, File& text, File& script,
                                                 const TypingOptions& options);

// Writes the typing script of `text` to the temporary script, compiles it
// into a recording at `output_path`, removes it and reports the number of
// lines. A compile error leaves the script in place. Returns the exit
// status.
int make_typing_recording(Console& console, File text, const std::string& output_path,
                          const TypingOptions& options);

}  // namespace vsr::typist
