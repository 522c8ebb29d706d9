// Timing, control, branch and parameter records: each carries its value
// in the record itself.
#include "translator/directives.h"

#include <array>
#include <string_view>

#include "recording/ascii.h"
#include "recording/keys.h"
#include "translator/star_line.h"
#include "translator/timing.h"

namespace vsr::list {
namespace {

constexpr std::array<std::string_view, rec::kLastBranch + 1> kBranchWords = {
    "$Goto ", "$IfMatch ", "$IfNoMatch ", "$IfError ", "$IfSuccess ", "$IfTimeout ", "$IfClosed ",
};

// $Pause, $ExitWait and $Sleep show their seconds, rounded up, when they
// have any.
void print_seconds(ListingState& s, const char* word, std::uint16_t ticks) {
  if (ticks == 0)
    s.out.print("%s\n", word);
  else
    s.out.print("%s %lu\n", word, waiting_seconds(ticks));
}

// The key of $DisableKybd: the character whose key has that scan code,
// searched from the top of the table so that letters come out as letters.
void print_disable_kybd(ListingState& s, std::uint16_t scan) {
  s.out.write("$DisableKybd");
  if (scan != 0) {
    for (int c = static_cast<int>(rec::kScanCodeCount) - 1; c >= 0; --c) {
      if (rec::kScanCodes[c] == scan) {
        s.out.print(" %c", ascii_upper(static_cast<char>(c)));
        break;
      }
    }
  }
  s.out.write("\n");
}

}  // namespace

void print_target(ListingState& s, std::uint16_t target) {
  if (const auto number = s.labels.number_of(target)) s.out.write(label_name(*number));
}

void print_timing(ListingState& s, const rec::KeystrokeRecord& r) {
  start_own_line(s);
  switch (static_cast<rec::Timing>(r.flags)) {
    case rec::Timing::kSleep: print_seconds(s, "$Sleep", r.tick); break;
    case rec::Timing::kWait: s.out.print("$Wait %s\n", format_time(r.tick).c_str()); break;
    case rec::Timing::kExitWait: print_seconds(s, "$ExitWait", r.tick); break;
    default: print_seconds(s, "$Pause", r.tick); break;
  }
}

void print_control(ListingState& s, const rec::KeystrokeRecord& r) {
  start_own_line(s);
  switch (static_cast<rec::Control>(r.flags)) {
    case rec::Control::kSetModeNormal: s.out.write("$SetMode Normal\n"); break;
    case rec::Control::kSetModeFunc6: s.out.write("$SetMode Func6\n"); break;
    case rec::Control::kSetPace: s.out.print("$SetPace %lu\n", tick_milliseconds(r.tick)); break;
    case rec::Control::kRetainKybdFlags: s.out.write("$RetainKybdFlags\n"); break;
    case rec::Control::kEnableCtrlAltDel: s.out.write("$EnableCtrlAltDel\n"); break;
    case rec::Control::kDisableCtrlAltDel: s.out.write("$DisableCtrlAltDel\n"); break;
    case rec::Control::kReboot:
      // The value is printed so that it compiles back.
      if (r.tick == 0)
        s.out.write("$Reboot\n");
      else
        s.out.print("$Reboot %lu\n", tick_milliseconds(r.tick));
      break;
    case rec::Control::kDisableKybd: print_disable_kybd(s, r.tick); break;
    case rec::Control::kEnableKybd: s.out.write("$EnableKybd\n"); break;
    case rec::Control::kFlushTypAhd: s.out.write("$FlushTypAhd\n"); break;
    case rec::Control::kGleaner:
      // From a timed line it is listed as one, at its time; from a
      // directive line (tick word 0) as the directive.
      if (s.compressed || r.tick == 0)
        s.out.write("$Gleaner\n");
      else
        s.out.print("%s $Gleaner\n", format_time(s.delay).c_str());
      break;
    default: break;  // names no control directive
  }
}

void print_branch(ListingState& s, const rec::KeystrokeRecord& r) {
  start_own_line(s);
  const auto number = s.labels.number_of(r.tick);
  if (!number || r.flags > rec::kLastBranch) return;
  s.out.write(kBranchWords[r.flags]);
  s.out.write(label_name(*number));
  s.out.write("\n");
}

void print_parameter(ListingState& s, const rec::KeystrokeRecord& r) {
  if (r.flags != rec::kParameterFlag && r.flags != rec::kVariableFlag) return;
  const char digit = static_cast<char>('0' + r.extended);
  const std::string text =
      r.flags == rec::kVariableFlag ? std::string("$S") + digit : std::string("$") + digit;
  if (s.compressed) {
    write_star_text(s, text);
  } else {
    s.out.write(text);
    s.out.write("\n");
  }
}

}  // namespace vsr::list
