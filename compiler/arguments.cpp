/*
 * Argument helpers for the directive handlers. They test for S-digit variable names and read their
 * numbers, strip a label's trailing colon, and stop on texts over a limit. They also build data
 * records whose payloads are zero-padded texts sharing one length.
 */
#include "compiler/arguments.h"

#include <algorithm>

#include "recording/ascii.h"

namespace vsr::comp {

bool passes_variable_test(std::string_view text, std::size_t at) {
  // Both characters are bounds-checked first, so a lone trailing S fails instead of reading past
  // the end.
  return at + 1 < text.size() && ascii_upper(text[at]) == 'S' && is_digit(text[at + 1]);
}

bool is_one_variable(std::string_view text, std::size_t at) {
  return passes_variable_test(text, at) && !(at + 2 < text.size() && is_digit(text[at + 2]));
}

std::uint16_t variable_number(std::string_view text, std::size_t at) {
  return static_cast<std::uint16_t>(text[at + 1] - '0');
}

std::string target_label(std::string_view token) {
  if (!token.empty() && token.back() == ':') token.remove_suffix(1);
  return std::string(token);
}

void check_length(CompileState& s, const std::string& line, std::string_view text,
                  std::size_t limit, const char* what) {
  if (text.size() > limit)
    script_error(s, 2, line, "%s is longer than %d characters on line %d:\n", what,
                 static_cast<int>(limit), s.line_number);
}

DataRecord text_record(rec::DataHeader header, std::string_view text) {
  const std::size_t length = text.size() + 1;
  header.length = static_cast<std::uint16_t>(length);
  DataRecord record{header, {}, {}, "00"};
  append_padded(record.payload, text, length);
  // For "AB" the length is 3: the payload is "AB\0" and then three more zeros, six bytes in all,
  // which payload_size must match.
  record.payload.insert(record.payload.end(), length, 0);
  return record;
}

DataRecord two_text_record(rec::DataHeader header, std::string_view first,
                           std::string_view second) {
  // For "AB" and "XYZ" the length is 4, giving "AB\0\0XYZ\0", eight bytes.
  const std::size_t length = std::max(first.size(), second.size()) + 1;
  header.length = static_cast<std::uint16_t>(length);
  DataRecord record{header, {}, {}, "00"};
  append_padded(record.payload, first, length);
  append_padded(record.payload, second, length);
  return record;
}

}  // namespace vsr::comp
