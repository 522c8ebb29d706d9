/*
 * Trims C-library white space from strings and views, reads a saturating decimal the way strtol
 * does, and finds blank-separated tokens by index. trim_line rebuilds its string from the span
 * that trimmed finds, so both keep one rule for white space. The token helpers split at the space
 * character only, so a tab stays inside a token.
 */
#include "compiler/text.h"

#include <limits>

namespace vsr::comp {

std::string& trim_line(std::string& text) {
  const std::string_view kept = trimmed(text);
  // kept points into text, so the pointer difference is its offset: for " ab " start is 1 and the
  // size is 2.
  const std::size_t start = static_cast<std::size_t>(kept.data() - text.data());
  text = std::string(text, start, kept.size());
  return text;
}

std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && is_space(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && is_space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

Number read_number(std::string_view text) {
  Number n;
  std::size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A digit is added only while value is below kLimit, so value never passes the int64 maximum and
  // its negation fits; later digits are still consumed.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
  std::int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
    n.digits = true;
    ++i;
  }
  // With no digits, end stays 0 even when blanks or a sign were skipped: "-" gives end 0.
  if (!n.digits) return n;
  n.value = negative ? -value : value;
  n.end = i;
  return n;
}

std::string_view from_position(std::string_view text, std::size_t position) {
  return position < text.size() ? text.substr(position) : std::string_view();
}

std::size_t skip_blanks(std::string_view text, std::size_t position) {
  while (position < text.size() && text[position] == ' ') ++position;
  return position;
}

std::size_t token_end(std::string_view text, std::size_t position) {
  while (position < text.size() && text[position] != ' ') ++position;
  return position;
}

}  // namespace vsr::comp
