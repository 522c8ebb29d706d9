// String variables, files and conditions: one data record each. Arguments
// are read from fixed positions of the trimmed line, counted from 0 at the
// "$"; only the space character separates them, and a token ends at the
// next space. The five conditions queue their label names for pass 2.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/arguments.h"
#include "compiler/handlers.h"
#include "compiler/text.h"
#include "recording/ascii.h"
#include "recording/keys.h"

namespace vsr::comp {
namespace {

// A $Write text gets CR LF and a zero in its 80-byte buffer.
constexpr std::size_t kWriteTextLimit = kTextLimit - 2;
// The $IfExitCode label buffer is 94 bytes.
constexpr std::size_t kExitCodeLabelLimit = 93;
// $ResumeKey triplets go into 96 bytes.
constexpr std::size_t kMaxResumeKeys = 32;
constexpr int kMaxOnDirectives = 255;  // the ordinal is a byte, 0 to 254
constexpr std::size_t kTripletSize = 3;

std::string_view token_at(const std::string& line, std::size_t at) {
  return std::string_view(line).substr(at, token_end(line, at) - at);
}

// A record without payload.
DataRecord empty_record(const rec::DataHeader& header) {
  rec::DataHeader h = header;
  h.length = 0;
  return DataRecord{h, {}, {}, "00"};
}

// Character code, extended code and flags of a key token, as a keystroke
// record without a flag string would carry them.
void append_triplet(std::vector<std::uint8_t>& bytes, std::string_view token) {
  const rec::KeyCodes codes = rec::lookup_key_name(token, false);
  bytes.insert(bytes.end(), {codes.character, codes.extended, codes.flags});
}

// Triplets, then as many zero bytes.
DataRecord triplet_record(rec::DataHeader header, std::vector<std::uint8_t> triplets) {
  header.length = static_cast<std::uint16_t>(triplets.size());
  triplets.resize(2 * triplets.size(), 0);
  return DataRecord{header, std::move(triplets), {}, "00"};
}

// $Assign and $FirstFile: "Sn text"; `name` is the directive as its
// messages name it, `what` its text.
void compile_variable_text(CompileState& s, const std::string& line, std::size_t start,
                           const char* name, const char* what, rec::DataType type) {
  const std::size_t at = skip_blanks(line, start);
  if (at >= line.size())
    script_error(s, 2, line, "%s target string variable is missing on line %d:\n", name,
                 s.line_number);
  if (!passes_variable_test(line, at) || at + 2 >= line.size() || line[at + 2] != ' ')
    script_error(s, 2, line, "%s target string variable is invalid on line %d:\n", name,
                 s.line_number);
  const std::string_view text = trimmed(from_position(line, at + 3));
  check_length(s, line, text, kTextLimit, what);

  rec::DataHeader header;
  header.w8 = variable_number(line, at);
  append_data_record(s, type, text_record(header, text));
}

// "label Sn" of $IfEqual and $IfEmpty from position 8: the label name and
// where the variable stands. `name` is the directive as its messages name
// it; `one_variable` refuses a second digit after the first.
struct LabelledVariable {
  std::string label;
  std::size_t variable;
};

LabelledVariable read_label_and_variable(CompileState& s, const std::string& line,
                                         const char* name, bool one_variable) {
  std::size_t at = skip_blanks(line, 8);
  if (at >= line.size())
    script_error(s, 2, line, "%s is incorrect on line %d:\n", name, s.line_number);
  const std::size_t label_end = token_end(line, at);
  std::string label = target_label(token_at(line, at));
  if (label_end == line.size())
    script_error(s, 2, line, "$%s string variable is missing on line %d:\n", name,
                 s.line_number);
  at = skip_blanks(line, label_end);
  if (at >= line.size())
    script_error(s, 2, line, "%s is missing string variable on line %d:\n", name,
                 s.line_number);
  if (one_variable ? !is_one_variable(line, at) : !passes_variable_test(line, at))
    script_error(s, 2, line, "%s string variable is invalid on line %d:\n", name,
                 s.line_number);
  return LabelledVariable{std::move(label), at};
}

// A message of one directive and the indent of the line it shows.
struct Message {
  int indent;
  const char* format;
};

// "n label" of $IfExitCode and $On from `start`: the number token, which
// ends at a space, and the label token after it; what follows is ignored.
struct NumberAndLabel {
  std::int64_t number;
  std::string label;
};

NumberAndLabel read_number_and_label(CompileState& s, const std::string& line, std::size_t start,
                                     Message nothing, Message no_label) {
  const std::size_t at = skip_blanks(line, start);
  if (at >= line.size()) script_error(s, nothing.indent, line, nothing.format, s.line_number);
  const std::size_t number_end = token_end(line, at);
  if (number_end == line.size())
    script_error(s, no_label.indent, line, no_label.format, s.line_number);
  return NumberAndLabel{read_number(token_at(line, at)).value,
                        target_label(token_at(line, skip_blanks(line, number_end)))};
}

}  // namespace

void handle_read(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 5);
  if (at >= line.size())
    script_error(s, 2, line, "Read filename is missing on line %d:\n", s.line_number);
  const std::string file = to_upper(token_at(line, at));
  const std::string_view variable = trimmed(from_position(line, token_end(line, at)));
  if (!is_one_variable(variable, 0))
    script_error(s, 2, line, "Read target string variable is invalid on line %d:\n",
                 s.line_number);
  check_length(s, line, file, kTextLimit, "Read filename");

  rec::DataHeader header;
  header.w8 = variable_number(variable, 0);
  append_data_record(s, rec::DataType::kRead, text_record(header, file));
}

void handle_assign(CompileState& s, const std::string& line) {
  compile_variable_text(s, line, 7, "Assign", "Assign text", rec::DataType::kAssign);
}

void handle_first_file(CompileState& s, const std::string& line) {
  compile_variable_text(s, line, 10, "FirstFile", "FirstFile pattern",
                        rec::DataType::kFirstFile);
}

void handle_next_file(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 9);
  if (at >= line.size())
    script_error(s, 2, line, "NextFile target string variable is missing on line %d:\n",
                 s.line_number);
  const std::string_view variable = trimmed(from_position(line, at));
  if (!passes_variable_test(variable, 0) || variable.size() != 2)
    script_error(s, 2, line, "NextFile target string variable is invalid on line %d:\n",
                 s.line_number);

  rec::DataHeader header;
  header.w8 = variable_number(variable, 0);
  append_data_record(s, rec::DataType::kNextFile, empty_record(header));
}

void handle_clear(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 6);
  if (at >= line.size())
    script_error(s, 2, line, "Clear is missing string variable on line %d:\n", s.line_number);
  if (!is_one_variable(line, at))
    script_error(s, 2, line, "Clear string variable is invalid on line %d:\n", s.line_number);

  rec::DataHeader header;
  header.b5 = 0;
  header.w8 = variable_number(line, at);
  append_data_record(s, rec::DataType::kClear, empty_record(header));
}

void handle_close(CompileState& s, const std::string&) {
  rec::DataHeader header;
  header.b5 = 0;
  append_data_record(s, rec::DataType::kClose, empty_record(header));
}

void handle_write(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 6);
  if (at >= line.size())
    script_error(s, 2, line, "Write is incorrect on line %d:\n", s.line_number);
  const std::string_view file = token_at(line, at);
  std::string text(trimmed(from_position(line, token_end(line, at))));
  // A closing "$" writes the text without a line end.
  const bool line_end = text.empty() || text.back() != '$';
  if (!line_end) text.pop_back();
  check_length(s, line, file, kTextLimit, "Write filename");
  check_length(s, line, text, line_end ? kWriteTextLimit : kTextLimit, "Write text");
  if (line_end) text += "\r\n";

  append_data_record(s, rec::DataType::kWrite, two_text_record(rec::DataHeader{}, file, text));
}

void handle_if_equal(CompileState& s, const std::string& line) {
  const LabelledVariable found = read_label_and_variable(s, line, "IfEqual", false);
  const std::size_t at = found.variable;
  if (at + 2 >= line.size())
    script_error(s, 2, line, "IfEqual comaparison string is missing on line %d:\n",
                 s.line_number);
  // The character after the digit separates the text, whatever it is: "S12
  // yes" is S1 and the text yes.
  const std::size_t text_at = skip_blanks(line, at + 3);
  if (text_at >= line.size())
    script_error(s, 2, line, "IfEqual is missing string variable on line %d:\n", s.line_number);
  const std::string_view text = from_position(line, text_at);
  check_length(s, line, found.label, kTextLimit, "IfEqual label");
  check_length(s, line, text, kTextLimit, "IfEqual comparison string");

  rec::DataHeader header;
  header.b5 = static_cast<std::uint8_t>(text.size());
  header.w8 = variable_number(line, at);
  DataRecord record = text_record(header, text);
  record.targets.push_back(found.label);
  append_data_record(s, rec::DataType::kIfEqual, std::move(record));
}

void handle_if_empty(CompileState& s, const std::string& line) {
  const LabelledVariable found = read_label_and_variable(s, line, "IfEmpty", true);
  check_length(s, line, found.label, kTextLimit, "IfEmpty label");

  rec::DataHeader header;
  header.b5 = 0;
  header.w8 = variable_number(line, found.variable);
  DataRecord record = empty_record(header);
  record.targets.push_back(found.label);
  append_data_record(s, rec::DataType::kIfEmpty, std::move(record));
}

void handle_if_exit_code(CompileState& s, const std::string& line) {
  const NumberAndLabel found =
      read_number_and_label(s, line, 11, {2, "IfExitCode is incorrect on line %d:\n"},
                            {3, "IfExitCode target missing on line %d:\n"});
  if (found.number == 0)
    script_error(s, 3, line, "Exit code must be numeric and non-zero on line %d:\n",
                 s.line_number);
  // The code is an i16: a larger one would be stored as another code.
  if (found.number < INT16_MIN || found.number > INT16_MAX)
    script_error(s, 3, line, "Exit code must be from -32768 to 32767 on line %d:\n",
                 s.line_number);
  check_length(s, line, found.label, kExitCodeLabelLimit, "IfExitCode label");

  rec::DataHeader header;
  header.w8 = static_cast<std::uint16_t>(found.number);
  DataRecord record = empty_record(header);
  record.targets.push_back(found.label);
  append_data_record(s, rec::DataType::kIfExitCode, std::move(record));
}

void handle_if_key(CompileState& s, const std::string& line) {
  std::size_t at = skip_blanks(line, 6);
  if (at >= line.size())
    script_error(s, 2, line, "IfKey is incorrect on line %d:\n", s.line_number);
  const std::size_t label_end = token_end(line, at);
  if (label_end == line.size())
    script_error(s, 3, line, "IfKey key string missing on line %d:\n", s.line_number);
  const std::string label = target_label(token_at(line, at));
  at = skip_blanks(line, label_end);
  if (at >= line.size())
    script_error(s, 2, line, "IfKey is missing a key string on line %d:\n", s.line_number);

  std::vector<std::uint8_t> triplet;
  append_triplet(triplet, token_at(line, at));
  rec::DataHeader header;
  header.b5 = kTripletSize;
  DataRecord record = triplet_record(header, std::move(triplet));
  record.targets.push_back(label);
  append_data_record(s, rec::DataType::kIfKey, std::move(record));
}

void handle_resume_key(CompileState& s, const std::string& line) {
  std::vector<std::uint8_t> triplets;
  for (std::size_t at = skip_blanks(line, 10); at < line.size();
       at = skip_blanks(line, token_end(line, at))) {
    const std::string_view token = token_at(line, at);
    if (iequals(token, "ANY")) {
      // Any key: one triplet of 0xFF, whatever was listed before.
      triplets.assign(kTripletSize, 0xFF);
      break;
    }
    append_triplet(triplets, token);
  }
  if (triplets.size() > kMaxResumeKeys * kTripletSize)
    script_error(s, 2, line, "ResumeKey lists more than %d keys on line %d:\n",
                 static_cast<int>(kMaxResumeKeys), s.line_number);

  rec::DataHeader header;
  header.b5 = static_cast<std::uint8_t>(triplets.size());
  append_data_record(s, rec::DataType::kResumeKey, triplet_record(header, std::move(triplets)));
}

void handle_on(CompileState& s, const std::string& line) {
  if (s.on_ordinal >= kMaxOnDirectives)
    script_error(s, 3, line,
                 "Maximum number of $On directives of 255 has been exceeded on line %d:\n",
                 s.line_number);
  const NumberAndLabel found =
      read_number_and_label(s, line, 3, {2, "On count value is missing on line %d:\n"},
                            {2, "On target is missing on line %d:\n"});
  // The count is an i16: a larger one would be stored as another count.
  if (found.number == 0 || found.number < INT16_MIN || found.number > INT16_MAX)
    script_error(s, 2, line, "On count value is invalid on line %d:\n", s.line_number);
  check_length(s, line, found.label, kTextLimit, "On label");

  rec::DataHeader header;
  header.w8 = static_cast<std::uint16_t>(found.number);
  header.b11 = static_cast<std::uint8_t>(s.on_ordinal);
  DataRecord record = empty_record(header);
  record.targets.push_back(found.label);
  append_data_record(s, rec::DataType::kOn, std::move(record));
  ++s.on_ordinal;
}

}  // namespace vsr::comp
