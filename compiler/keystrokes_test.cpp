// Keystroke lines: timed lines, star lines with escapes and key expressions,
// $n and $Sn, the Enter after a star line, and where blocks break.
#include <gtest/gtest.h>

#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

using rec::KeystrokeRecord;
using Records = std::vector<KeystrokeRecord>;

Records records_of(const std::string& script) {
  const Compiled c = compile_text(script);
  EXPECT_EQ(c.status, 0) << script << "\n" << c.out;
  if (c.status != 0) return {};
  return c.view().records;
}

constexpr KeystrokeRecord kEnter = {0x0D, 0x1C, 0, 0};

KeystrokeRecord key(std::uint8_t character, std::uint8_t extended, std::uint8_t flags = 0,
                    std::uint16_t tick = 0) {
  return {character, extended, tick, flags};
}

struct StarCase {
  std::string script;
  Records expected;
};

TEST(StarLine, TypesCharactersExpressionsAndEscapes) {
  const StarCase cases[] = {
      {"*Hello\n",
       {key('H', 0x23, 0x02), key('e', 0x12), key('l', 0x26), key('l', 0x26), key('o', 0x18),
        kEnter}},
      {"*Hello$\n",
       {key('H', 0x23, 0x02), key('e', 0x12), key('l', 0x26), key('l', 0x26), key('o', 0x18)}},
      {"*\n", {kEnter}},
      {"*$\n", {}},
      {"*   x  \n", {key('x', 0x2D), kEnter}},
      {"*$$\n", {key('$', 0x00), kEnter}},
      {"*a$<F1>\n",
       {key('a', 0x1E), key('<', 0), key('F', 0x21, 0x02), key('1', 0x02), key('>', 0), kEnter}},
      {"*$S3x\n", {key(0, 0x03, 0x01), key('x', 0x2D), kEnter}},
      {"*$s3\n", {key(0, 0x03, 0x01), kEnter}},
      {"*$1$9\n", {key(0, 0x01), key(0, 0x09), kEnter}},
      {"*$S\n", {key('S', 0x1F, 0x02), kEnter}},
      {"*$0\n", {key('0', 0x0B), kEnter}},
      {"*<Alt-X>abc$<\n",
       {key(0, 0x2D, 0x08), key('a', 0x1E), key('b', 0x30), key('c', 0x2E), key('<', 0), kEnter}},
      {"*<F1><ctrl-m><CR><Shft-Tab><Nope>\n",
       {key(0, 0x3B), key(0x0D, 0x1C, 0x04), key(0x0D, 0x1C), key(0, 0x0F), key('<', 0),
        kEnter}},
      {"*<$1>\n", {key('<', 0), kEnter}},  // $ has no meaning inside an expression
      {"*a>b\n", {key('a', 0x1E), key('>', 0), key('b', 0x30), kEnter}},
      {"*<Ctrl-PgDwnxyzw>\n", {key(0x10, 0x19, 0x04), kEnter}},  // 15 characters before ">"
      {"*\xE9\n", {key(0xE9, 0x00), kEnter}},
  };
  for (const StarCase& c : cases) EXPECT_EQ(records_of(c.script), c.expected) << c.script;
}

TEST(StarLine, BadExpressionsStopWithTheCharactersCollected) {
  const std::pair<std::string, std::string> cases[] = {
      {"*<Ctrl-PgDwnxyzwv>\n", "Unrecognized expression on line 1: \"<Ctrl-PgDwnxyzw\".\n"},
      {"!\n*ab<F 1>\n", "Unrecognized expression on line 2: \"<F\".\n"},
      {"*<F1\n", "Unrecognized expression on line 1: \"<F1\".\n"},
      {"*<\n", "Unrecognized expression on line 1: \"<\".\n"},
      {"*<a\xE9>\n", "Unrecognized expression on line 1: \"<a\".\n"},
  };
  for (const auto& [script, message] : cases) expect_refused(script, message);
}

TEST(StarLine, PendingEnterComesBeforeTheNextLineWhateverItIs) {
  const Records r = records_of("*a\n! note\n$1\n*b$\n$Here:\n$Goto Here\n");
  EXPECT_EQ(r, (Records{key('a', 0x1E), kEnter, key(0, 0x01), key('b', 0x30),
                        key(0, 0x0B, 0, 4)}));
}

TEST(TimedLine, DelaysAddUpToTimeStamps) {
  const Records r = records_of(
      "00:01.000 a\n00:00.055 b\n00:00.027 c\n00:00.028 d\n01:00.000 e\n00:00.5 f\n*g\n");
  ASSERT_EQ(r.size(), 8u);
  const std::uint16_t ticks[] = {18, 19, 19, 20, 1112, 1112, 1112, 1112};
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].tick, ticks[i]) << i;
}

TEST(TimedLine, ExplicitCodesAndFlagsAsTheListingWritesThem) {
  const Records r = records_of(
      "00:00.055 <Ctrl-PgDwn> 7600 04\n"
      "00:00.000 a            1e41 00\n"
      "00:00.000 <Alt-X> 2d00\n"
      "00:00.000 x 2D7A 1F\n"
      "00:00.000 A\n"
      "00:00.000 <Alt-X>\n"
      "00:00.000 <SP>\n");
  EXPECT_EQ(r, (Records{key(0, 0x76, 0x04, 1), key(0x41, 0x1E, 0x00, 1), key(0, 0x2D, 0x08, 1),
                        key(0x7A, 0x2D, 0x1F, 1), key('A', 0x1E, 0x02, 1),
                        key(0, 0x2D, 0x08, 1), key(' ', 0x39, 0, 1)}));
}

TEST(TimedLine, GleanerTokenMakesTheControlRecordAtItsTime) {
  const Records r = records_of("00:01.000 a\n00:02.000 $Gleaner\n00:00.000 $gleanerX 1e61 02\n");
  EXPECT_EQ(r, (Records{key('a', 0x1E, 0, 18), key(0, 0x0D, 0x0A, 54),
                        key(0, 0x0D, 0x0A, 54)}));
}

TEST(TimedLine, RunningTimeWraps) {
  std::string script;
  for (int i = 0; i < 4; ++i) script += "60:00.000 a\n";  // 65520 ticks each
  const Records r = records_of(script);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].tick, 65520);
  EXPECT_EQ(r[1].tick, 65504);
  EXPECT_EQ(r[3].tick, 65472);
}

// Lines the language gives no meaning to still yield one chosen record.
TEST(TimedLine, IncompleteLinesGiveADeterministicRecord) {
  const StarCase cases[] = {
      // Reading stops at the first field that does not match; the fields
      // read so far count, the key is then the unnamed key 0.
      {"5\n", {key(0, 0, 0, 5460)}},
      {"0:01 a\n", {key(0, 0, 0, 18)}},
      {"00:01.000\n", {key(0, 0, 0, 18)}},       // no key token
      {"00:00.000 <Ctrl-PgDwnLonger> 01 2\n", {key(0x00, 0x01, 0x02)}},
      {"00:00.000 q 1e6162 0304\n", {key(0x62, 0x1E, 0x04)}},  // low bytes of long strings
      {"00:00.000 q 1\n", {key(0x00, 0x01, 0x00)}},            // no character code digits
      {"00:00.000 q zz zz\n", {key(0x00, 0x00, 0x00)}},
      {"00:01.000 a\n0:-1.000 b\n", {key('a', 0x1E, 0, 18), key('b', 0x30, 0, 0)}},
      {"00:00.000 b\n00:-01.000 c\n", {key('b', 0x30), key('c', 0x2E, 0, 65518)}},
  };
  for (const StarCase& c : cases) EXPECT_EQ(records_of(c.script), c.expected) << c.script;
}

TEST(TimedLine, TimesThatDoNotFitAreErrors) {
  const char* too_long =
      "Delay too long on line 1: a time stamp holds at most 65535 ticks (60:00.852).\n";
  const char* out_of_range =
      "Time out of range on line 1: minutes, seconds and milliseconds hold at most 32767.\n";
  const std::pair<std::string, std::string> cases[] = {
      {"60:00.853 a", too_long},
      {"00:00.32767 a", ""},  // the largest milliseconds, computed without 16-bit overflow
      {"00:32767.000 a", too_long},
      {"600:00.000 a", too_long},
      {"00:00.32768 a", out_of_range},
      {"32768:00.000 a", out_of_range},
      {"00:00.-32769 a", out_of_range},
  };
  for (const auto& [line, message] : cases) {
    const Compiled c = compile_text(line + "\n");
    if (message.empty()) {
      EXPECT_EQ(c.status, 0) << line;
      EXPECT_EQ(c.view().records.at(0).tick, (32767 + 27) / 55) << line;
    } else {
      EXPECT_EQ(c.status, 1) << line;
      EXPECT_EQ(c.out, message + "  " + line + "\n");
    }
  }
  // The largest delay a time stamp holds.
  EXPECT_EQ(records_of("60:00.852 a\n").at(0).tick, 65535);
}

TEST(ParameterLine, OnlyCapitalSMakesAVariable) {
  EXPECT_EQ(records_of("$1\n$9 rest ignored\n$S4\n"),
            (Records{key(0, 0x01), key(0, 0x09), key(0, 0x04, 0x01)}));
  expect_refused("$s1\n", "Unrecognized directive on line 1:\n  $s1\n");
}

TEST(Blocks, ThirtyTwoRecordsFillABlockAndTheEnterSpills) {
  // 32 records, then the end: one full last block, no empty block after it.
  std::string timed;
  for (int i = 0; i < 32; ++i) timed += "00:00.000 a\n";
  RecordingView v = compile_text(timed).view();
  ASSERT_EQ(v.blocks.size(), 1u);
  EXPECT_EQ(v.blocks[0].count, 32);
  EXPECT_EQ(v.blocks[0].last, 1);
  // An Enter that fills the block at the end is written with it, and an
  // empty last block follows.
  v = compile_text("*" + std::string(31, 'a') + "\n").view();
  ASSERT_EQ(v.blocks.size(), 2u);
  EXPECT_EQ(v.blocks[0].count, 32);
  EXPECT_EQ(v.blocks[0].last, 0);
  EXPECT_EQ(v.blocks[1].count, 0);
  EXPECT_EQ(v.blocks[1].last, 1);
  // 31 records, then a star line of one character: the pending Enter at
  // the end goes into a block of its own.
  v = compile_text("*" + std::string(31, 'a') + "$\n*b\n").view();
  ASSERT_EQ(v.blocks.size(), 2u);
  EXPECT_EQ(v.blocks[0].count, 32);
  EXPECT_EQ(v.blocks[0].last, 0);
  EXPECT_EQ(v.blocks[1].count, 1);
  EXPECT_EQ(v.blocks[1].last, 1);
  EXPECT_EQ(v.blocks[1].records[0], kEnter);
  // A full block followed by a comment leaves an empty last block.
  v = compile_text("*" + std::string(32, 'a') + "$\n! done\n").view();
  ASSERT_EQ(v.blocks.size(), 2u);
  EXPECT_EQ(v.blocks[1].count, 0);
  EXPECT_EQ(v.blocks[1].last, 1);
}

TEST(Blocks, FiftyThousandRecordsCompile) {
  std::string script;
  for (int i = 0; i < 10000; ++i) script += "*abcd\n";
  const Compiled c = compile_text(script);
  ASSERT_EQ(c.status, 0) << c.out;
  const RecordingView v = c.view();
  ASSERT_EQ(v.records.size(), 50000u);
  EXPECT_EQ(v.blocks.size(), 1563u);
  for (std::size_t i = 0; i < v.records.size(); i += 5) {
    ASSERT_EQ(v.records[i].character, 'a') << i;
    ASSERT_EQ(v.records[i + 4], kEnter) << i;
  }
  for (std::size_t b = 0; b + 1 < v.blocks.size(); ++b) ASSERT_EQ(v.blocks[b].count, 32);
  EXPECT_EQ(v.blocks.back().count, 50000 % 32);
}

TEST(Lines, LongLinesAreNeverCutIntoNewLines) {
  // A digit after column 255 must not start a timed line of its own.
  const std::string text(254, 'x');
  const Records r = records_of("*" + text + "12:00.000 y\n");
  EXPECT_EQ(r.size(), 254u + 11u + 1u);
  EXPECT_EQ(r[254].character, '1');
  EXPECT_EQ(r.back(), kEnter);
}

}  // namespace
}  // namespace vsr::test
