/*
 * Reads the recording directory from VESPRALDIR and joins it to a file name, adding one separator
 * only when the directory does not already end in one.
 */
#include "platform/paths.h"

#include <cstdlib>

namespace vsr {

std::optional<std::string> recording_directory() {
  const char* value = std::getenv("VESPRALDIR");
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string join_recording_path(const std::optional<std::string>& directory,
                                std::string_view name) {
  // Also keeps path.back() below from reading an empty string.
  if (!directory || directory->empty()) return std::string(name);
  std::string path = *directory;
  const char last = path.back();
#if defined(_WIN32)
  const bool ends_in_separator = last == '\\' || last == '/';
#else
  const bool ends_in_separator = last == kPathSeparator;
#endif
  if (!ends_in_separator) path += kPathSeparator;
  path += name;
  return path;
}

}  // namespace vsr
