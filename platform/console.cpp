/*
 * Writes formatted text to the output stream and system error reports to the error stream,
 * flushing the output first so its pending text comes out before the error.
 */
#include "platform/console.h"

#include <cstdarg>
#include <cstring>

namespace vsr {

void Console::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
}

void Console::system_error(const char* words, int error_number) {
  std::fflush(out);
  std::fprintf(err, "%s: %s\n", words, std::strerror(error_number));
  std::fflush(err);
}

void Console::flush() {
  std::fflush(out);
  std::fflush(err);
}

}  // namespace vsr
