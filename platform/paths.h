// Recording paths: the directory named by VESPRALDIR joined to a file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsr {

// The platform's directory separator.
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The value of VESPRALDIR; empty when it is unset or set to "".
std::optional<std::string> recording_directory();

// `directory` + separator (unless it already ends in one) + `name`; just
// `name` without a directory. The name is appended even when it holds a
// directory of its own, and nothing is cut to any length.
std::string join_recording_path(const std::optional<std::string>& directory,
                                std::string_view name);

}  // namespace vsr
