// Reading script text: trimming, and numbers read the way the standard
// text-to-number conversions read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vsr::comp {

// White space as the C library knows it: blank, tab, LF, VT, FF, CR.
constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Strips leading and trailing white space in place; returns the text.
std::string& trim_line(std::string& text);
// The same for a view.
std::string_view trimmed(std::string_view text);

// A decimal number as strtol reads it: leading white space, an optional
// sign, digits up to the first other character. No digits gives 0 and
// `digits` false. The value saturates instead of overflowing, so a caller
// that checks a range sees a huge number as huge.
struct Number {
  std::int64_t value = 0;
  bool digits = false;
  std::size_t end = 0;  // index just past the number (0 when no digits)
};
Number read_number(std::string_view text);

// The part of `text` from `position` on; empty when the text is shorter.
std::string_view from_position(std::string_view text, std::size_t position);

// Skips blanks (the space character only) from `position`.
std::size_t skip_blanks(std::string_view text, std::size_t position);
// The end of the token that starts at `position`: the next blank or the end.
std::size_t token_end(std::string_view text, std::size_t position);

}  // namespace vsr::comp
