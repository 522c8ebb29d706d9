// What the screen and variable directives share when they read their
// arguments: the variable test, label names, the limits of the work buffers
// the resident engine reads their records with, and records of one text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/compile_state.h"
#include "recording/format.h"

namespace vsr::comp {

// Texts, patterns, file names and labels are built in 80-byte work buffers:
// at most 79 characters and the zero.
inline constexpr std::size_t kTextLimit = 79;

// The variable test: the letter S in either case and a digit at `at`.
// S0 passes as well as S1 to S9.
bool passes_variable_test(std::string_view text, std::size_t at);

// The variable test, and no second digit after the first: "S12" names no
// variable, and its number would reach the resident engine as one.
bool is_one_variable(std::string_view text, std::size_t at);

// The number of the variable named at `at` (which passed the test).
std::uint16_t variable_number(std::string_view text, std::size_t at);

// A label token as a directive names its target: one trailing colon removed.
std::string target_label(std::string_view token);

// Stops with a message naming the line and the limit when `text`, a part of
// the directive `what` names, is longer than `limit` characters.
void check_length(CompileState& s, const std::string& line, std::string_view text,
                  std::size_t limit, const char* what);

// A record whose payload is one text: the header with the length set to the
// text length + 1, then the text and its zero and as many zero bytes.
DataRecord text_record(rec::DataHeader header, std::string_view text);

// A record whose payload is two texts, each with its zero and zero-padded
// to the length, the larger text length + 1.
DataRecord two_text_record(rec::DataHeader header, std::string_view first,
                           std::string_view second);

}  // namespace vsr::comp
