// Keystroke lines: timed lines ("mm:ss.ttt key [eeaa [ff]]"), star lines of
// typed text and key expressions, $n and $Sn lines, the Enter that follows a
// star line, and encode_key, which gives every record its codes.
#include <cstdint>
#include <string>

#include "compiler/handlers.h"
#include "compiler/text.h"
#include "recording/ascii.h"
#include "recording/keys.h"

namespace vsr::comp {
namespace {

// A key expression holds at most 15 characters counting the "<".
constexpr std::size_t kMaxExpression = 15;

// Ticks in a delay: a time stamp is a 16-bit count.
constexpr std::int64_t kTickRange = 65536;
// Minutes, seconds and milliseconds are 16-bit signed fields.
constexpr std::int64_t kFieldMax = 32767;
constexpr std::int64_t kFieldMin = -32768;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char u = ascii_upper(c);
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// The low 8 bits of the hexadecimal number at the start of `text` (digits
// up to the first other character; none gives 0).
std::uint8_t low_byte_of_hex(std::string_view text) {
  unsigned value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) break;
    value = ((value << 4) | static_cast<unsigned>(d)) & 0xFF;
  }
  return static_cast<std::uint8_t>(value);
}

bool is_digit_1_to_9(char c) { return c >= '1' && c <= '9'; }

// The code string "0n00" of parameter or variable n.
std::string parameter_code(char digit) { return std::string("0") + digit + "00"; }

// Reads a line with the pattern "%d:%d.%d %s %s %s" the way scanf would:
// reading stops at the first field that does not match, and the fields not
// reached keep their defaults (0 and empty).
struct TimedFields {
  std::int64_t minutes = 0, seconds = 0, milliseconds = 0;
  std::string key, code, flags;
};

TimedFields scan_timed_line(std::string_view line) {
  TimedFields f;
  std::size_t at = 0;
  auto number = [&](std::int64_t& out) {
    const Number n = read_number(line.substr(at));
    if (!n.digits) return false;
    out = n.value;
    at += n.end;
    return true;
  };
  auto literal = [&](char c) {
    if (at >= line.size() || line[at] != c) return false;
    ++at;
    return true;
  };
  auto word = [&](std::string& out) {
    while (at < line.size() && is_space(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_space(line[at])) ++at;
    out.assign(line.substr(start, at - start));
    return at > start;
  };
  if (number(f.minutes) && literal(':') && number(f.seconds) && literal('.') &&
      number(f.milliseconds) && word(f.key) && word(f.code))
    word(f.flags);
  return f;
}

}  // namespace

void apply_flag_string(std::uint8_t& flags, const KeySource& key) {
  if (!key.flags.empty())
    flags = low_byte_of_hex(key.flags);
  else
    flags |= rec::key_prefix_flags(key.token);
}

void encode_key(rec::KeystrokeRecord& slot, const KeySource& key) {
  if (!key.code.empty()) {
    const std::string_view code = key.code;
    slot.character = low_byte_of_hex(from_position(code, 2));
    slot.extended = low_byte_of_hex(code.substr(0, 2));
  } else {
    const rec::KeyCodes codes = rec::lookup_key_name(key.token, !key.flags.empty());
    slot.character = codes.character;
    slot.extended = codes.extended;
    slot.flags |= codes.flags;
  }
  apply_flag_string(slot.flags, key);
}

void handle_timed_line(CompileState& s, const std::string& line) {
  TimedFields f = scan_timed_line(line);
  for (std::int64_t field : {f.minutes, f.seconds, f.milliseconds}) {
    if (field > kFieldMax || field < kFieldMin)
      script_error(s, 2, line,
                   "Time out of range on line %d: minutes, seconds and milliseconds hold at "
                   "most 32767.\n",
                   s.line_number);
  }
  // Exact arithmetic: 16-bit intermediate results would wrap into a plainly
  // wrong delay (milliseconds above 32740 make (ms + 27) negative).
  const std::int64_t delay =
      (f.minutes * 60 + f.seconds) * 182 / 10 + (f.milliseconds + 27) / 55;
  if (delay >= kTickRange)
    script_error(s, 2, line,
                 "Delay too long on line %d: a time stamp holds at most 65535 ticks "
                 "(60:00.852).\n",
                 s.line_number);
  // A negative delay steps the 16-bit running time back, as time stamps wrap.
  s.running_time = static_cast<std::uint16_t>((s.running_time + delay) & 0xFFFF);

  KeySource key{std::move(f.key), std::move(f.code), std::move(f.flags)};
  if (istarts_with(key.token, "$GLEANER")) key = KeySource{"0", "0d00", "0A"};
  append_record(s, s.running_time, key);
}

void handle_star_line(CompileState& s, const std::string& line) {
  const std::string_view text = trimmed(std::string_view(line).substr(1));
  bool enter = true;
  std::size_t i = 0;
  while (i < text.size()) {
    make_room(s);
    const char c = text[i];
    KeySource key;
    if (c == '$' && !s.escape) {
      const std::string_view rest = text.substr(i + 1);
      if (rest.empty()) {
        enter = false;
        break;
      }
      if (is_digit_1_to_9(rest[0])) {
        key = KeySource{std::string(1, rest[0]), parameter_code(rest[0]), ""};
        i += 2;
      } else if ((rest[0] == 'S' || rest[0] == 's') && rest.size() > 1 &&
                 is_digit_1_to_9(rest[1])) {
        key = KeySource{std::string(1, rest[1]), parameter_code(rest[1]), "01"};
        i += 3;
      } else {
        s.escape = true;  // the next character is typed as it stands
        ++i;
        continue;
      }
    } else if (c == '<' && !s.escape) {
      std::string expression = "<";
      std::size_t j = i + 1;
      for (;; ++j) {
        const unsigned char e = j < text.size() ? static_cast<unsigned char>(text[j]) : 0;
        if (e == '>') break;
        if (e <= 0x20 || e >= 0x80 || expression.size() == kMaxExpression)
          stop_with(s, "Unrecognized expression on line %d: \"%s\".\n", s.line_number,
                    expression.c_str());
        expression.push_back(static_cast<char>(e));
      }
      key = KeySource{expression + ">", "", ""};
      i = j + 1;
    } else {
      key = KeySource{std::string(1, c), "", ""};
      ++i;
    }
    append_record(s, s.running_time, key);
    s.escape = false;
  }
  if (enter) s.pending_enter = true;
}

void handle_parameter_line(CompileState& s, const std::string& line) {
  const bool variable = line[1] == 'S';
  const char digit = variable ? line[2] : line[1];
  append_record(s, s.running_time,
                KeySource{std::string(1, digit), parameter_code(digit), variable ? "01" : "00"});
}

void add_enter_record(CompileState& s) {
  append_record(s, s.running_time, KeySource{"\r", "", ""});
}

}  // namespace vsr::comp
