// The overwrite question every tool asks before it replaces a file.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"

namespace vsr {

enum class OverwriteAnswer { kYes, kNo, kNoAnswer };

// Prints "Overwrite existing file <path> (Y/N)? " and reads keys until one
// is Y or N in either case, which is echoed as typed with a newline; other
// keys are read and ignored. From a terminal the keys are read one at a
// time without echo (the terminal is restored afterwards, also when a
// signal ends the program); otherwise bytes are read from `input_fd`. The
// end of the input before a Y or N gives kNoAnswer after a message saying
// that the file was left as it is.
OverwriteAnswer ask_overwrite(Console& console, const std::string& path, int input_fd = 0);

// Asks the question when a file stands at `path`. Empty when the tool may
// go on; otherwise the exit status to end with: 0 after N, 1 without an
// answer.
std::optional<int> confirm_overwrite(Console& console, const std::string& path,
                                     int input_fd = 0);

}  // namespace vsr
