// Timing and control directives: the record each line gives, and the
// messages of the lines that are refused.
#include <gtest/gtest.h>

#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

// The expected directive record: its extended code, its flags and its tick word.
struct DirectiveCase {
  std::string line;
  std::uint8_t extended;
  std::uint8_t flags;
  std::uint16_t tick;
};

TEST(Timing, EachLineGivesOneDirectiveRecord) {
  // "$PauseX 5" reads no digits after position 6 and gives 0; "0:00.028" gives (28 + 27) / 55 = 1
  // tick; "0:01.5" is 5 ms, not 500, so 18; seconds are not capped at 59, so "0:90.000" gives
  // 1638; "1: 2. 3" is 62 seconds and 3 ms, 1128.
  const DirectiveCase cases[] = {
      {"$pause", 0x0C, 0x00, 0},
      {"$Pause 3600", 0x0C, 0x00, 65520},
      {"$Pause 1", 0x0C, 0x00, 18},
      {"$PauseX 5", 0x0C, 0x00, 0},
      {"$ExitWait", 0x0C, 0x01, 0},
      {"$ExitWait 30", 0x0C, 0x01, 546},
      {"$Wait 0:01.500", 0x0C, 0x02, 27},
      {"$Wait 1:00.000", 0x0C, 0x02, 1092},
      {"$Wait 0:00.027", 0x0C, 0x02, 0},
      {"$Wait 0:00.028", 0x0C, 0x02, 1},
      {"$Wait 00:05.000", 0x0C, 0x02, 91},
      {"$Wait 0:01.5", 0x0C, 0x02, 18},
      {"$Wait 0:90.000", 0x0C, 0x02, 1638},
      {"$Wait 1: 2. 3", 0x0C, 0x02, 1128},  // blanks before a number only
      {"$Wait 60:00.852", 0x0C, 0x02, 65535},
      {"$Sleep 1", 0x0C, 0x03, 18},
      {"$Sleep 3600", 0x0C, 0x03, 65520},
      {"$SetMode normal", 0x0D, 0x00, 0},
      {"$SetMode Normalize", 0x0D, 0x00, 0},
      {"$SETMODE FUNC6", 0x0D, 0x01, 0},
      {"$SetMode  func6x", 0x0D, 0x01, 0},
      {"$SetPace 100", 0x0D, 0x02, 2},
      {"$SetPace", 0x0D, 0x02, 0},
      {"$SetPace 3604452", 0x0D, 0x02, 65535},
      {"$RetainKybdFlags", 0x0D, 0x03, 0},
      {"$EnableCtrlAltDel", 0x0D, 0x04, 0},
      {"$DisableCtrlAltDel now", 0x0D, 0x05, 0},
      {"$Reboot", 0x0D, 0x06, 0},
      {"$Reboot 1000", 0x0D, 0x06, 18},
      {"$DisableKybd", 0x0D, 0x07, 0},
      {"$DisableKybd a", 0x0D, 0x07, 0x1E},
      {"$DisableKybd 1", 0x0D, 0x07, 0x02},
      {"$DisableKybd X", 0x0D, 0x07, 0x2D},
      {"$DisableKybd0", 0x0D, 0x07, 0x0B},
      {"$EnableKybd 5", 0x0D, 0x08, 0},
      {"$FlushTypAhd 5", 0x0D, 0x09, 0},
      {"$Gleaner", 0x0D, 0x0A, 0},
  };
  // The keystroke line makes record 0, so each directive must add exactly one record, record 1.
  for (const DirectiveCase& c : cases) {
    // The running time is not the tick word of these records.
    const Compiled compiled = compile_text("00:02.000 a\n" + c.line + "\n");
    ASSERT_EQ(compiled.status, 0) << c.line << "\n" << compiled.out;
    const auto records = compiled.view().records;
    ASSERT_EQ(records.size(), 2u) << c.line;
    // Character code 0, then the extended code, the tick word and the flags, in the order
    // KeystrokeRecord is built here.
    const rec::KeystrokeRecord expected{0x00, c.extended, c.tick, c.flags};
    EXPECT_EQ(records[1], expected) << c.line;
  }
}

TEST(Timing, RefusedLinesNameTheLineWithTheirIndent) {
  const std::pair<std::string, std::string> cases[] = {
      {"$SetMode Fast", "Unrecognized mode for SetMode on line 2:\n  $SetMode Fast\n"},
      {"$SetMode", "Unrecognized mode for SetMode on line 2:\n  $SetMode\n"},
      {"$Pause 3601", "Maximum timeout of 3600 seconds exceeded on line 2:\n   $Pause 3601\n"},
      {"$Pause -1", "Maximum timeout of 3600 seconds exceeded on line 2:\n   $Pause -1\n"},
      {"$ExitWait 99999999999",
       "Maximum timeout of 3600 seconds exceeded on line 2:\n   $ExitWait 99999999999\n"},
      {"$Sleep 3601", "Maximum timeout of 3600 seconds exceeded on line 2:\n   $Sleep 3601\n"},
      {"$Sleep", "Invalid Sleep seconds on line 2:\n   $Sleep\n"},
      {"$Sleep 0", "Invalid Sleep seconds on line 2:\n   $Sleep 0\n"},
      {"$DisableKybd ab",
       "DisableKybd parameter must be a letter or number on line 2:\n   $DisableKybd ab\n"},
      {"$DisableKybd <F1>",
       "DisableKybd parameter must be a letter or number on line 2:\n   $DisableKybd <F1>\n"},
      {"$DisableKybd ?",
       "DisableKybd parameter must be a letter or number on line 2:\n   $DisableKybd ?\n"},
      {"$Wait 5", "Wait time must be written mm:ss.ttt on line 2:\n  $Wait 5\n"},
      {"$Wait 0:05", "Wait time must be written mm:ss.ttt on line 2:\n  $Wait 0:05\n"},
      {"$Wait", "Wait time must be written mm:ss.ttt on line 2:\n  $Wait\n"},
      {"$Wait 60:00.853",
       "Wait time out of range on line 2: 00:00.000 to 60:00.852, no negative numbers.\n"
       "  $Wait 60:00.853\n"},
      {"$Wait 0:-1.000",
       "Wait time out of range on line 2: 00:00.000 to 60:00.852, no negative numbers.\n"
       "  $Wait 0:-1.000\n"},
      {"$Wait 0:00.40000",
       "Wait time out of range on line 2: 00:00.000 to 60:00.852, no negative numbers.\n"
       "  $Wait 0:00.40000\n"},
      {"$SetPace 3604453",
       "SetPace value out of range on line 2: 0 to 3604452 milliseconds.\n  $SetPace 3604453\n"},
      {"$SetPace -100",
       "SetPace value out of range on line 2: 0 to 3604452 milliseconds.\n  $SetPace -100\n"},
      {"$Reboot 99999999",
       "Reboot value out of range on line 2: 0 to 3604452 milliseconds.\n  $Reboot 99999999\n"},
  };
  for (const auto& [line, message] : cases) expect_refused("! first\n" + line + "\n", message);
}

TEST(Timing, DirectivesLeaveTheRunningTimeAlone) {
  // Record 1 is the $Wait. The two records after it carry tick 18, the 1 second of the first line,
  // so a 10-second wait does not move the running time.
  const auto records = compile_text("00:01.000 a\n$Wait 0:10.000\n*b\n").view().records;
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2].tick, 18);
  EXPECT_EQ(records[3].tick, 18);
}

}  // namespace
}  // namespace vsr::test
