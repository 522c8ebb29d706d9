// The compiler core: a script in, a recording out.
#pragma once

#include <string>

#include "platform/console.h"

namespace vsr::comp {

// Compiles the script at `input_path` into a recording at `output_path`,
// using the intermediate files in the current directory. The recording is
// written under a temporary name beside `output_path` and takes the place
// of any file there only when the compilation has succeeded. Returns 0 on
// success, and 1 after an error whose message has been printed.
int compile_script(Console& console, const std::string& input_path,
                   const std::string& output_path);

}  // namespace vsr::comp
