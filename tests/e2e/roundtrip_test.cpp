// Scripts through vsrcomp, vsrlist and vsrcomp again, as a user runs the
// tools: the full style gives back the same recording byte for byte, the
// compressed style the same records in the same order.
#include <gtest/gtest.h>

#include "tests/support/recording_view.h"
#include "tests/support/support.h"
#include "translator/test_roundtrip.h"

namespace vsr::test {
namespace {

// Keys at delays that a plain "ticks x 55 ms" reading would not bring back,
// typed text with escapes and parameters across several blocks, labels
// before, after and between records, and every timing, control and branch
// directive.
const std::string kKeystrokeScript =
    "! keystrokes\n"
    "00:03.028 a\n"
    "01:00.027 b\n"
    "60:00.852 c\n"
    "00:00.055 d\n"
    "$Start:\n"
    "*Hello $<world$> $$5 $1$S2 x$\n"
    "*  <F1><Alt-X><Ctrl-C><Shft-Tab>\n"
    "*abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123456789\n"
    "$Top:\n"
    "00:00.000 <Shft-Tab>\n"
    "00:01.000 A\n"
    "00:00.500 q 1e71 04\n"
    "00:00.100 <F12>\n"
    "$Pause 5\n$Pause\n$ExitWait 30\n$ExitWait\n$Sleep 2\n$Wait 1:00.000\n$Wait 0:00.028\n"
    "$SetMode Normal\n$SetMode Func6\n$SetPace 100\n$RetainKybdFlags\n$EnableCtrlAltDel\n"
    "$DisableCtrlAltDel\n$Reboot 1000\n$Reboot\n$DisableKybd x\n$DisableKybd 7\n$DisableKybd\n"
    "$EnableKybd\n$FlushTypAhd\n$Gleaner\n00:02.000 $Gleaner\n00:00.055 z\n"
    "$1\n$S9\n"
    "$Goto Top\n$IfMatch End\n$IfNoMatch Start\n$IfError Top\n$IfSuccess End\n"
    "$IfTimeout Top\n$IfClosed End\n"
    "*more text \n"
    "$End:\n";

// Every data-record directive, windows and menus included, in the forms
// whose plain listing would not compile back: a $Wait of 55 ticks, a
// $Reboot value, $Printer N with a file, notes written as numbers, $MatchAt
// with "-", a Ctrl form as a key, a $Screen text holding a double quote.
const std::string kDirectiveScript =
    "$Wait 0:03.025\n"
    "$Reboot 2000\n"
    "$Printer N LPT.OUT\n"
    "$Printer C capture.txt\n"
    "$Music C4/4 50/8 R/2 69/255 Db1/1\n"
    "$MatchWait 30 C:\\>\n"
    "$MatchAt 2,1 - Ready\n"
    "$MatchFrom 25,80 0 x y\n"
    "$MatchTo 10,40 3600 $tail\n"
    "$Get 1,1 80 s3\n"
    "$Screen /say \"hi\"/ SCREEN.TXT\n"
    "$Screen \"plain\"\n"
    "$Screen\n"
    "$Read c:\\data\\in.txt S2\n"
    "$Write LOG.TXT Done\n"
    "$Write LOG.TXT no line end$\n"
    "$Write LOG.TXT\n"
    "$FirstFile S1 *.TXT\n"
    "$NextFile S1\n"
    "$Assign S0 Hello world\n"
    "$Close\n"
    "$Clear S9\n"
    "$IfEqual Found: S1 yes\n"
    "$IfEmpty Next S4\n"
    "$On 3 Found\n"
    "$On -2 Next\n"
    "$IfExitCode -7 Found\n"
    "$IfKey Found <ctrl-m>\n"
    "$IfKey Next A\n"
    "$ResumeKey <F1> <Ctrl-C> <CR> x\n"
    "$ResumeKey any\n"
    "$ResumeKey\n"
    "$Found:\n"
    "*typed $1 text $\n"
    "$BeginDisplay 3 10 7 5 r\n"
    "$Title Status\n"
    "  indented row  \n"
    "\n"
    "! not a comment here\n"
    "$EndDisplay\n"
    "$Next:\n"
    "$BeginMenu 5 20 6 0 S 1\n"
    "$Title Pick\n"
    "Choose one:\n"
    "$Found   Go back\n"
    "$Next Stay\n"
    "$Done\n"
    "$EndMenu\n"
    "$BeginMenu 1 1 2 10\n"
    "only static text\n"
    "$EndMenu\n"
    "$Done:\n";

struct RoundTrip {
  std::vector<std::uint8_t> original;
  std::string listing;
  std::vector<std::uint8_t> again;
};

RoundTrip round_trip(const std::string& script, const std::vector<std::string>& options) {
  TempDir dir;
  write_file(dir / "S.TXT", script);
  RoundTrip r;
  ToolRun run = run_tool(kVsrcomp, {"S.TXT", "A.VSR"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  std::vector<std::string> args = options;
  args.insert(args.end(), {"A.VSR", "A.TXT"});
  run = run_tool(kVsrlist, args, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  run = run_tool(kVsrcomp, {"A.TXT", "B.VSR"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  r.original = read_bytes(dir / "A.VSR");
  r.listing = read_file(dir / "A.TXT");
  r.again = read_bytes(dir / "B.VSR");
  return r;
}

TEST(RoundTrip, AKeystrokeScriptComesBackByteForByteFromTheFullStyle) {
  for (const auto& options : {std::vector<std::string>{}, {"/H"}}) {
    const RoundTrip r = round_trip(kKeystrokeScript, options);
    EXPECT_EQ(r.original, r.again) << r.listing;
  }
}

TEST(RoundTrip, EveryDirectiveComesBackByteForByteFromTheFullStyle) {
  const RoundTrip r = round_trip(kDirectiveScript, {"/H"});
  EXPECT_EQ(r.original, r.again) << r.listing;
}

TEST(RoundTrip, TheCompressedStyleKeepsEveryRecordInItsPlace) {
  for (const std::string& script : {kKeystrokeScript, kDirectiveScript}) {
    const RoundTrip r = round_trip(script, {"/C"});
    EXPECT_EQ(
        list::test::compressed_difference(parse_recording(r.original), parse_recording(r.again)),
        "")
        << r.listing;
  }
}

}  // namespace
}  // namespace vsr::test
