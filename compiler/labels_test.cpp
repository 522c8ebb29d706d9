// Labels and branches: targets set in pass 1 and filled in by pass 2, and
// the refusals that keep a target from ever being wrong.
#include <gtest/gtest.h>

#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

std::vector<rec::KeystrokeRecord> records_of(const std::string& script) {
  const Compiled c = compile_text(script);
  EXPECT_EQ(c.status, 0) << c.out;
  return c.status == 0 ? c.view().records : std::vector<rec::KeystrokeRecord>{};
}

rec::KeystrokeRecord branch(std::uint8_t condition, std::uint16_t target) {
  return {0x00, 0x0B, target, condition};
}

TEST(Labels, BackwardAndForwardBranchesGetTheirTargets) {
  auto r = records_of("$Start:\n*ab$\n00:00.000 c\n$Goto Start\n");
  EXPECT_EQ(r.at(3), branch(0, 0));
  r = records_of("$Goto End\n$End:\n");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], branch(0, 1));  // the label after the last record
  // A label after a star line points past its Enter.
  r = records_of("*a\n$Here:\n$Goto Here\n$Goto there:\n$GotoThere\n$There:\n*x\n");
  EXPECT_EQ(r.at(2), branch(0, 2));
  EXPECT_EQ(r.at(3), branch(0, 5));
  EXPECT_EQ(r.at(4), branch(0, 5));
}

TEST(Labels, EveryConditionHasItsCode) {
  const auto r = records_of(
      "$L:\n$Goto L\n$IfMatch L\n$IfNoMatch L\n$IfError L\n$IfSuccess L\n$IfTimeout L:\n"
      "$IfClosed L\n$IfClo L\n$ifmatchX   l  \n");
  const std::uint8_t conditions[] = {0, 1, 2, 3, 4, 5, 6, 6, 1};
  ASSERT_EQ(r.size(), std::size(conditions));
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], branch(conditions[i], 0)) << i;
}

TEST(Labels, NamesMatchWithoutRegardToCaseAndKeepInnerBlanks) {
  const auto r = records_of("$goto my loop\n*a\n$My Loop:\n$GOTO MY LOOP\n");
  EXPECT_EQ(r.at(0), branch(0, 3));
  EXPECT_EQ(r.at(3), branch(0, 3));
}

TEST(Labels, Refusals) {
  const std::pair<std::string, std::string> cases[] = {
      {"$Loop:\n*a\n$Loop:\n", "Duplicate label Loop on line 3.\n"},
      {"$Loop:\n$loop:\n", "Duplicate label loop on line 2.\n"},
      {"*a\n$Goto Nowhere\n", "Label Nowhere not found."},
      {"$A:\n$Goto Z\n$IfTimeout Z\n", "Label Z not found."},
      // "$If" comes before the label test: this is no label line.
      {"$IfMatchX:\n", "Unrecognized directive on line 1:\n  $IfMatchX:\n"},
      // A $If that is no branch condition, or names no label, is no branch.
      {"$IfFound Loop\n", "Unrecognized directive on line 1:\n  $IfFound Loop\n"},
      {"$IfMatch\n", "Unrecognized directive on line 1:\n  $IfMatch\n"},
      {"$IfMatch :\n", "Unrecognized directive on line 1:\n  $IfMatch :\n"},
  };
  for (const auto& [script, message] : cases) expect_refused(script, message);
}

// A script of `records` one-character records (no Enters).
std::string records_script(std::uint32_t records) {
  std::string script;
  for (std::uint32_t i = 0; i < records / 100; ++i) script += "*" + std::string(100, 'k') + "$\n";
  if (records % 100) script += "*" + std::string(records % 100, 'k') + "$\n";
  return script;
}

TEST(Labels, TheLastTargetsStillWork) {
  // A label at record 65534 is stored as itself; a key record that only
  // looks like an open branch (explicit codes, time stamp 65535) stays as
  // written.
  const std::string script = "60:00.852 x 0b00 00\n$Goto Far\n" + records_script(65532) +
                             "$Far:\n*z$\n$Goto Far\n";
  const auto r = records_of(script);
  ASSERT_EQ(r.size(), 65536u);
  EXPECT_EQ(r[0], branch(0, 65535));
  EXPECT_EQ(r[1], branch(0, 65534));
  EXPECT_EQ(r[65534].character, 'z');
  EXPECT_EQ(r[65535], branch(0, 65534));
}

TEST(Labels, ATargetBeyondSixteenBitsIsRefused) {
  expect_refused(records_script(65535) + "$Far:\n",
                 "Label Far on line 657 follows record 65534, the last record a label can name.\n");
}

}  // namespace
}  // namespace vsr::test
