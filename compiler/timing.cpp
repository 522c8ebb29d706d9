// Timing and control directives: one timing record (extended code 0x0C) or
// control record (0x0D) each, whose flags say which directive it is and
// whose tick word carries its value. Arguments are read from fixed
// positions of the trimmed line, counted from 0 at the "$".
#include <cstdint>
#include <cstdio>
#include <string>

#include "compiler/handlers.h"
#include "compiler/text.h"
#include "recording/ascii.h"
#include "recording/keys.h"

namespace vsr::comp {
namespace {

// 3600 seconds at 18.2 ticks a second is 65520 ticks, which still fits the 16-bit tick word.
constexpr std::int64_t kMaxSeconds = 3600;  // 65520 ticks
constexpr std::int64_t kMaxTicks = 0xFFFF;

void add_directive(CompileState& s, std::uint8_t extended, std::uint8_t flags,
                   std::uint16_t tick) {
  // The code string is the extended code as two lowercase hex digits and "00", so 0x0C gives
  // "0c00"; the flags are two uppercase hex digits; each buffer holds its digits and the
  // terminating zero.
  char code[5], flag_string[3];
  std::snprintf(code, sizeof code, "%02x00", extended);
  std::snprintf(flag_string, sizeof flag_string, "%02X", flags);
  append_record(s, tick, KeySource{"0", code, flag_string});
}

void add_timing(CompileState& s, rec::Timing which, std::uint16_t tick) {
  add_directive(s, rec::kTimingRecord, static_cast<std::uint8_t>(which), tick);
}

void add_control(CompileState& s, rec::Control which, std::uint16_t tick = 0) {
  add_directive(s, rec::kControlRecord, static_cast<std::uint8_t>(which), tick);
}

// 18.2 ticks a second, truncated: 1 second gives 18 and 30 seconds give 546. Callers keep seconds
// within 0 to 3600, so the result fits 16 bits.
std::uint16_t seconds_to_ticks(std::int64_t seconds) {
  return static_cast<std::uint16_t>(seconds * 182 / 10);
}

// Seconds for $Pause, $ExitWait and $Sleep: 0 to 3600, 0 when absent.
std::int64_t read_seconds(CompileState& s, const std::string& line, std::size_t position) {
  // A missing or non-numeric argument reads as 0, so "$Pause" and "$PauseX 5" both give 0; a
  // saturated huge number is above 3600 and is refused.
  const std::int64_t n = read_number(from_position(line, position)).value;
  if (n < 0 || n > kMaxSeconds)
    script_error(s, 3, line, "Maximum timeout of 3600 seconds exceeded on line %d:\n",
                 s.line_number);
  return n;
}

// Milliseconds for $SetPace and $Reboot, rounded to the nearest tick. A
// value the 16-bit tick word cannot hold is refused, never stored wrapped.
std::uint16_t read_milliseconds(CompileState& s, const std::string& line, std::size_t position,
                                const char* directive) {
  const std::int64_t n = read_number(from_position(line, position)).value;
  // Adding 27 rounds to the nearest 55 ms tick: 100 gives 2, 1000 gives 18, 3604452 gives 65535,
  // and 3604453 gives 65536, which is refused.
  const std::int64_t ticks = (n + 27) / 55;
  // A negative n is tested by itself because the division truncates toward zero: -20 would
  // otherwise give 0 ticks.
  if (n < 0 || ticks > kMaxTicks)
    script_error(s, 2, line,
                 "%s value out of range on line %d: 0 to 3604452 milliseconds.\n", directive,
                 s.line_number);
  return static_cast<std::uint16_t>(ticks);
}

}  // namespace

void handle_set_mode(CompileState& s, const std::string& line) {
  // The mode starts after "$SetMode"; the match is a case-ignoring prefix, so "Normalize" and
  // "func6x" are accepted, and an empty mode is refused.
  const std::string_view mode = trimmed(from_position(line, 9));
  if (istarts_with(mode, "NORMAL"))
    add_control(s, rec::Control::kSetModeNormal);
  else if (istarts_with(mode, "FUNC6"))
    add_control(s, rec::Control::kSetModeFunc6);
  else
    script_error(s, 2, line, "Unrecognized mode for SetMode on line %d:\n", s.line_number);
}

void handle_pause(CompileState& s, const std::string& line) {
  add_timing(s, rec::Timing::kPause, seconds_to_ticks(read_seconds(s, line, 6)));
}

void handle_exit_wait(CompileState& s, const std::string& line) {
  add_timing(s, rec::Timing::kExitWait, seconds_to_ticks(read_seconds(s, line, 9)));
}

void handle_sleep(CompileState& s, const std::string& line) {
  const std::int64_t n = read_seconds(s, line, 6);
  // An absent argument also reads as 0, so a bare "$Sleep" is refused too.
  if (n == 0) script_error(s, 3, line, "Invalid Sleep seconds on line %d:\n", s.line_number);
  add_timing(s, rec::Timing::kSleep, seconds_to_ticks(n));
}

void handle_wait(CompileState& s, const std::string& line) {
  // "%d:%d.%d" from position 6; each number may be preceded by white space.
  const std::string_view text = from_position(line, 6);
  // Minutes must be followed by ':' and seconds by '.', while nothing after the milliseconds is
  // checked. read_number skips white space before each number, so "1: 2. 3" is accepted, while
  // "0:05" fails for want of the '.'.
  std::int64_t fields[3] = {0, 0, 0};
  const char separators[3] = {':', '.', '\0'};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const Number n = read_number(text.substr(at));
    if (!n.digits || (separators[i] && (n.end + at >= text.size() ||
                                        text[at + n.end] != separators[i])))
      script_error(s, 2, line, "Wait time must be written mm:ss.ttt on line %d:\n",
                   s.line_number);
    fields[i] = n.value;
    at += n.end + (separators[i] ? 1 : 0);
  }
  const auto [minutes, seconds, milliseconds] = fields;
  // Capping each field at 32767 keeps the sum far from overflow; a negative or larger field gives
  // -1 and so the range message, as "0:00.40000" does.
  const bool fields_fit = minutes >= 0 && seconds >= 0 && milliseconds >= 0 &&
                          minutes <= 32767 && seconds <= 32767 && milliseconds <= 32767;
  const std::int64_t ticks =
      fields_fit ? (minutes * 60 + seconds) * 182 / 10 + (milliseconds + 27) / 55 : -1;
  if (ticks < 0 || ticks > kMaxTicks)
    script_error(s, 2, line,
                 "Wait time out of range on line %d: 00:00.000 to 60:00.852, no negative "
                 "numbers.\n",
                 s.line_number);
  add_timing(s, rec::Timing::kWait, static_cast<std::uint16_t>(ticks));
}

void handle_set_pace(CompileState& s, const std::string& line) {
  add_control(s, rec::Control::kSetPace, read_milliseconds(s, line, 8, "SetPace"));
}

void handle_reboot(CompileState& s, const std::string& line) {
  add_control(s, rec::Control::kReboot, read_milliseconds(s, line, 8, "Reboot"));
}

void handle_retain_kybd_flags(CompileState& s, const std::string&) {
  add_control(s, rec::Control::kRetainKybdFlags);
}

void handle_enable_ctrl_alt_del(CompileState& s, const std::string&) {
  add_control(s, rec::Control::kEnableCtrlAltDel);
}

void handle_disable_ctrl_alt_del(CompileState& s, const std::string&) {
  add_control(s, rec::Control::kDisableCtrlAltDel);
}

void handle_enable_kybd(CompileState& s, const std::string&) {
  add_control(s, rec::Control::kEnableKybd);
}

void handle_flush_typ_ahd(CompileState& s, const std::string&) {
  add_control(s, rec::Control::kFlushTypAhd);
}

void handle_gleaner(CompileState& s, const std::string&) { add_control(s, rec::Control::kGleaner); }

void handle_disable_kybd(CompileState& s, const std::string& line) {
  // The key follows "$DisableKybd" at position 12, with or without blanks, so "$DisableKybd0"
  // works; with no key the scan word stays 0.
  const std::string_view key = from_position(line, skip_blanks(line, 12));
  std::uint16_t scan = 0;
  if (!key.empty()) {
    const char c = ascii_upper(key[0]);
    // The rest of the line must be exactly one letter or digit, so "ab" and "<F1>" are refused; a
    // letter is raised to upper case before its scan code is looked up.
    if (key.size() != 1 || !(is_digit(c) || (c >= 'A' && c <= 'Z')))
      script_error(s, 3, line,
                   "DisableKybd parameter must be a letter or number on line %d:\n",
                   s.line_number);
    scan = rec::scan_code(static_cast<std::uint8_t>(c));
  }
  add_control(s, rec::Control::kDisableKybd, scan);
}

}  // namespace vsr::comp
