// Where a tool's messages go: script messages and prompts to standard
// output, file errors to the error stream in the system error report form.
#pragma once

#include <cstdio>

namespace vsr {

#if defined(__GNUC__)
#define VSR_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VSR_PRINTF(fmt, args)
#endif

struct Console {
  std::FILE* out = stdout;
  std::FILE* err = stderr;

  // printf to the output stream.
  void print(const char* format, ...) VSR_PRINTF(2, 3);
  // "words: <the system's text for error_number>\n" on the error stream.
  void system_error(const char* words, int error_number);
  void flush();
};

}  // namespace vsr
