// Screen matching and capture directives: one data record each. Arguments
// are read from fixed positions of the trimmed line, counted from 0 at the
// "$"; only the space character separates them, and a token ends at the
// next space.
#include <cstdint>
#include <string>

#include "compiler/arguments.h"
#include "compiler/handlers.h"
#include "compiler/text.h"
#include "recording/ascii.h"

namespace vsr::comp {
namespace {

constexpr std::int64_t kRows = 25;
constexpr std::int64_t kColumns = 80;
constexpr std::int64_t kScreenCells = kRows * kColumns;
constexpr std::int64_t kMaxGetLength = kColumns;
constexpr std::int64_t kMaxSeconds = 3600;  // 65520 ticks, the most a u16 timeout holds
// A $Screen text gets CR LF and a zero in its 80-byte buffer.
constexpr std::size_t kScreenTextLimit = kTextLimit - 2;

// Row and column as written, and where the column token ends.
struct Location {
  std::int64_t row;
  std::int64_t column;
  std::size_t end;
};

// Byte offset of a cell in the memory of an 80-column text screen.
std::int64_t screen_offset(const Location& where) {
  return ((where.row - 1) * kColumns + (where.column - 1)) * 2;
}

bool on_screen(const Location& where) {
  return where.row >= 1 && where.row <= kRows && where.column >= 1 && where.column <= kColumns;
}

// "r,c" from `start`. `name` is the directive as its messages name it.
Location read_location(CompileState& s, const std::string& line, std::size_t start,
                       const char* name) {
  std::size_t at = skip_blanks(line, start);
  if (at >= line.size() || !is_digit(line[at]))
    script_error(s, 2, line, "%s is incorrect on line %d:\n", name, s.line_number);
  std::size_t stop = line.find_first_of(", ", at);
  if (stop == std::string::npos)
    script_error(s, 2, line, "%s is incomplete on line %d:\n", name, s.line_number);
  if (line[stop] == ' ')
    script_error(s, 2, line, "%s location contains a space on line %d:\n", name, s.line_number);
  const std::int64_t row = read_number(std::string_view(line).substr(at, stop - at)).value;

  at = stop + 1;
  if (at >= line.size() || !is_digit(line[at]))
    script_error(s, 2, line, "%s location is incorrect on line %d:\n", name, s.line_number);
  stop = token_end(line, at);
  if (stop == line.size())
    script_error(s, 2, line, "%s is incomplete on line %d:\n", name, s.line_number);
  const std::int64_t column = read_number(std::string_view(line).substr(at, stop - at)).value;
  return Location{row, column, stop};
}

// The timeout token from `at` to `end`, which starts with a digit, in ticks.
// A u16 holds at most 3600 seconds; more is refused, never stored wrapped.
std::uint16_t timeout_ticks(CompileState& s, const std::string& line, std::size_t at,
                            std::size_t end) {
  const std::string_view token = std::string_view(line).substr(at, end - at);
  const std::int64_t seconds = read_number(token).value;
  if (seconds > kMaxSeconds)
    script_error(s, 3, std::string_view(line).substr(0, end),
                 "Maximum timeout of 3600 seconds exceeded on line %d:\n", s.line_number);
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(seconds) * 182 / 10);
}

// $MatchAt, $MatchFrom and $MatchTo: "r,c n text".
void compile_positional_match(CompileState& s, const std::string& line, std::size_t start,
                              const char* name, rec::DataType type) {
  const Location where = read_location(s, line, start, name);
  // A position off the screen would make the engine look outside it.
  if (!on_screen(where))
    script_error(s, 2, line,
                 "%s location is outside the screen on line %d: rows 1 to 25, columns 1 to "
                 "80.\n",
                 name, s.line_number);

  const std::size_t at = skip_blanks(line, where.end);
  const bool dash_allowed = type == rec::DataType::kMatchAt;
  if (at >= line.size() || !(is_digit(line[at]) || (dash_allowed && line[at] == '-')))
    script_error(s, 2, line, "%s timeout value is incorrect on line %d:\n", name,
                 s.line_number);
  const std::size_t end = token_end(line, at);
  if (end == line.size())
    script_error(s, 2, line, "%s match string is missing on line %d:\n", name, s.line_number);
  // "-" (whatever follows it) is stored as the timeout 1.
  const std::uint16_t timeout = line[at] == '-' ? 1 : timeout_ticks(s, line, at, end);

  const std::string_view text = trimmed(from_position(line, end));
  check_length(s, line, text, kTextLimit, (std::string(name) + " match string").c_str());
  rec::DataHeader header;
  header.set_word3(static_cast<std::uint16_t>(screen_offset(where)));
  header.w8 = timeout;
  append_data_record(s, type, text_record(header, text));
}

}  // namespace

void handle_match_wait(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 10);
  if (at >= line.size() || !is_digit(line[at]))
    script_error(s, 2, line, "MatchWait has no timeout value on line %d:\n", s.line_number);
  const std::size_t end = token_end(line, at);
  if (end == line.size())
    script_error(s, 2, line, "MatchWait has no string to match on line %d:\n", s.line_number);
  const std::string_view text = trimmed(from_position(line, end + 1));
  const std::uint16_t timeout = timeout_ticks(s, line, at, end);
  check_length(s, line, text, kTextLimit, "MatchWait match string");

  rec::DataHeader header;
  header.set_word3(0);
  header.w8 = timeout;
  append_data_record(s, rec::DataType::kMatchWait, text_record(header, text));
}

void handle_match_at(CompileState& s, const std::string& line) {
  compile_positional_match(s, line, 8, "MatchAt", rec::DataType::kMatchAt);
}

void handle_match_from(CompileState& s, const std::string& line) {
  compile_positional_match(s, line, 10, "MatchFrom", rec::DataType::kMatchFrom);
}

void handle_match_to(CompileState& s, const std::string& line) {
  compile_positional_match(s, line, 8, "MatchTo", rec::DataType::kMatchTo);
}

void handle_get(CompileState& s, const std::string& line) {
  const Location where = read_location(s, line, 4, "Get");
  // Beyond the screen only warns (below), but a position before the first
  // cell or past what 16 bits hold cannot be stored at all.
  const bool storable = where.row >= 1 && where.column >= 1 && where.row <= 0xFFFF &&
                        where.column <= 0xFFFF && screen_offset(where) <= 0xFFFF;
  if (!storable) script_error(s, 2, line, "Get location is incorrect on line %d:\n", s.line_number);

  const std::size_t at = skip_blanks(line, where.end);
  if (at >= line.size() || !is_digit(line[at]))
    script_error(s, 2, line, "Get length value is incorrect on line %d:\n", s.line_number);
  const std::size_t end = token_end(line, at);
  if (end == line.size())
    script_error(s, 2, line, "Get target string variable is missing on line %d:\n",
                 s.line_number);
  const std::int64_t length = read_number(std::string_view(line).substr(at, end - at)).value;

  if (length == 0 || length > kMaxGetLength)
    script_warning(s, 2, line, "Get length of %lld is unacceptable on line %d:\n",
                   static_cast<long long>(length), s.line_number);
  // Wide arithmetic: a huge length still warns.
  if ((where.row - 1) * kColumns + where.column + length - 1 > kScreenCells)
    script_warning(s, 3, line, "Get selection exceeds screen boundaries on line %d:\n",
                   s.line_number);

  const std::string_view variable = trimmed(from_position(line, end));
  if (!is_one_variable(variable, 0))
    script_error(s, 2, line, "Get target string variable is invalid on line %d:\n",
                 s.line_number);

  rec::DataHeader header;
  header.set_word3(static_cast<std::uint16_t>(screen_offset(where)));
  header.w8 = variable_number(variable, 0);
  header.b11 = static_cast<std::uint8_t>(length & 0xFF);
  header.length = 0;
  append_data_record(s, rec::DataType::kGet, DataRecord{header, {}, {}, "00"});
}

void handle_screen(CompileState& s, const std::string& line) {
  std::string_view text, file;
  const std::size_t at = skip_blanks(line, 7);
  if (at < line.size()) {
    // Any character serves as the delimiter; normally a double quote.
    const std::size_t close = line.find(line[at], at + 1);
    text = std::string_view(line).substr(at + 1, close == std::string::npos
                                                     ? std::string::npos
                                                     : close - (at + 1));
    if (close != std::string::npos) file = trimmed(from_position(line, close + 1));
  }
  check_length(s, line, text, kScreenTextLimit, "Screen text");
  check_length(s, line, file, kTextLimit, "Screen filename");

  const std::string heading = std::string(text) + "\r\n";
  rec::DataHeader header;
  header.b4 = static_cast<std::uint8_t>(heading.size());
  header.b5 = static_cast<std::uint8_t>(file.size());
  append_data_record(s, rec::DataType::kScreen, two_text_record(header, heading, file));
}

void handle_printer(CompileState& s, const std::string& line) {
  const std::size_t at = skip_blanks(line, 8);
  // Only the first character counts: "Capture" is C.
  const char operation = at < line.size() ? ascii_upper(line[at]) : '\0';
  if (operation != 'N' && operation != 'C')
    script_error(s, 2, line, "Printer operation must be N or C on line %d:\n", s.line_number);
  const std::string_view file = trimmed(from_position(line, token_end(line, at)));
  check_length(s, line, file, kTextLimit, "Printer filename");

  rec::DataHeader header;
  header.b4 = static_cast<std::uint8_t>(file.size());
  header.b5 = operation == 'C' ? 1 : 0;
  append_data_record(s, rec::DataType::kPrinter, text_record(header, file));
}

}  // namespace vsr::comp
