// String variables, files and conditions: the data record each line
// compiles to, the label names the conditions hand to pass 2, the $On
// ordinal, and the exact message of each line refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/directive_cases.h"

namespace vsr::test {
namespace {

using namespace std::string_literals;

// n zero bytes, used for the padding at the end of each expected payload.
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// Every label the cases name stands for record 1 (see script_with).
const RecordCase kRecords[] = {
    {"$Assign S1 Hello world", {.type = 16, .length = 12, .w8 = 1}, "Hello world\0"s + zeros(12)},
    {"$Assign s1 x", {.type = 16, .length = 2, .w8 = 1}, "x\0\0\0"s},
    {"$Assign S0 x", {.type = 16, .length = 2, .w8 = 0}, "x\0\0\0"s},
    {"$Assign S9    $FSubStr(S2,1,3) ", {.type = 16, .length = 17, .w8 = 9},
     "$FSubStr(S2,1,3)\0"s + zeros(17)},
    {"$Assign S2 " + std::string(79, 'a'), {.type = 16, .length = 80, .w8 = 2},
     std::string(79, 'a') + zeros(81)},
    {"$FirstFile S2 *.TXT", {.type = 11, .length = 6, .w8 = 2}, "*.TXT\0"s + zeros(6)},
    {"$Read c:\\data\\in.txt S2", {.type = 9, .length = 15, .w8 = 2},
     "C:\\DATA\\IN.TXT\0"s + zeros(15)},
    {"$Read in.txt   s7 anything", {.type = 9, .length = 7, .w8 = 7}, "IN.TXT\0"s + zeros(7)},
    {"$NextFile S3", {.type = 15, .length = 0, .w8 = 3}, ""},
    {"$Clear S4", {.type = 18, .b5 = 0, .length = 0, .w8 = 4}, ""},
    {"$Clear s4, s5", {.type = 18, .b5 = 0, .length = 0, .w8 = 4}, ""},
    {"$Close", {.type = 17, .b5 = 0, .length = 0}, ""},
    {"$Close the file", {.type = 17, .b5 = 0, .length = 0}, ""},
    {"$Write LOG.TXT Done", {.type = 10, .length = 8}, "LOG.TXT\0Done\r\n\0\0"s},
    {"$Write LOG.TXT Done$", {.type = 10, .length = 8}, "LOG.TXT\0Done\0\0\0\0"s},
    {"$Write LOG.TXT", {.type = 10, .length = 8}, "LOG.TXT\0\r\n\0\0\0\0\0\0"s},
    {"$Write a.txt $", {.type = 10, .length = 6}, "a.txt\0\0\0\0\0\0\0"s},
    {"$Write a.txt " + std::string(77, 'w'), {.type = 10, .length = 80},
     "a.txt\0"s + zeros(74) + std::string(77, 'w') + "\r\n\0"s},
    {"$Write a.txt " + std::string(79, 'w') + "$", {.type = 10, .length = 80},
     "a.txt\0"s + zeros(74) + std::string(79, 'w') + "\0"s},
    {"$IfEqual Found: S1 yes", {.type = 12, .b3 = 1, .b4 = 0, .b5 = 3, .length = 4, .w8 = 1},
     "yes\0\0\0\0\0"s},
    // The character after the digit separates the text, whatever it is.
    {"$IfEqual Found S12 yes", {.type = 12, .b3 = 1, .b4 = 0, .b5 = 3, .length = 4, .w8 = 1},
     "yes\0\0\0\0\0"s},
    {"$IfEqual found s3 two  words", {.type = 12, .b3 = 1, .b4 = 0, .b5 = 10, .length = 11, .w8 = 3},
     "two  words\0"s + zeros(11)},
    {"$IfEmpty Next S4", {.type = 13, .b3 = 1, .b4 = 0, .b5 = 0, .length = 0, .w8 = 4}, ""},
    {"$IfEmpty Next: s4x", {.type = 13, .b3 = 1, .b4 = 0, .b5 = 0, .length = 0, .w8 = 4}, ""},
    {"$IfExitCode 2 Fail", {.type = 20, .b3 = 1, .b4 = 0, .length = 0, .w8 = 2}, ""},
    {"$IfExitCode -3 Fail: and more", {.type = 20, .b3 = 1, .b4 = 0, .length = 0, .w8 = 0xFFFD},
     ""},
    {"$IfExitCode 32767 Fail", {.type = 20, .b3 = 1, .b4 = 0, .length = 0, .w8 = 0x7FFF}, ""},
    {"$IfExitCode -32768 Fail", {.type = 20, .b3 = 1, .b4 = 0, .length = 0, .w8 = 0x8000}, ""},
    {"$IfKey Quit <Esc>", {.type = 21, .b3 = 1, .b4 = 0, .b5 = 3, .length = 3},
     "\x1B\x01\0\0\0\0"s},
    {"$IfKey Quit: A and more", {.type = 21, .b3 = 1, .b4 = 0, .b5 = 3, .length = 3},
     "\x41\x1E\x02\0\0\0"s},
    {"$IfKey Quit <Alt-X>", {.type = 21, .b3 = 1, .b4 = 0, .b5 = 3, .length = 3},
     "\0\x2D\x08\0\0\0"s},
    {"$ResumeKey <F1> <F2>", {.type = 22, .b5 = 6, .length = 6}, "\0\x3B\0\0\x3C\0"s + zeros(6)},
    {"$ResumeKey <F1> ANY <F2>", {.type = 22, .b5 = 3, .length = 3}, "\xFF\xFF\xFF\0\0\0"s},
    {"$ResumeKey any", {.type = 22, .b5 = 3, .length = 3}, "\xFF\xFF\xFF\0\0\0"s},
    {"$ResumeKey", {.type = 22, .b5 = 0, .length = 0}, ""},
    {"$On 3 Again", {.type = 14, .b3 = 1, .b4 = 0, .length = 0, .w8 = 3, .b11 = 0}, ""},
    {"$On -2 Again:", {.type = 14, .b3 = 1, .b4 = 0, .length = 0, .w8 = 0xFFFE, .b11 = 0}, ""},
};

// "Hello world" has length 12, eleven characters and a zero, and 12 zeros follow it. A $Write
// record has length 8 for "LOG.TXT" and its zero, and the file and the text each fill 8 bytes.
// With 79 text characters the length becomes 80 and both fields widen to 80.
TEST(VariableDirectives, CompileToTheirDataRecords) {
  // -3 is stored as 0xFFFD; "ANY" replaces every key listed before it with one 0xFF triplet; text
  // after the first variable is ignored in "$Clear s4, s5" and "$IfEmpty Next: s4x".
  for (const RecordCase& c : kRecords) expect_record(c);
}

TEST(VariableDirectives, ResumeKeyHoldsUpTo32Keys) {
  std::string line = "$ResumeKey";
  std::string triplets;
  // 32 keys of three bytes fill the 96-byte limit exactly, so b5 is 96 and 96 zeros follow; a 33rd
  // key makes 99 bytes and is refused.
  for (int i = 0; i < 32; ++i) {
    line += " <F1>";
    triplets += "\0\x3B\0"s;
  }
  expect_record({line, {.type = 22, .b5 = 96, .length = 96}, triplets + zeros(96)});
  // The message shows the line after two spaces, the indent that handle_resume_key passes.
  expect_error({line + " <F2>", "ResumeKey lists more than 32 keys on line 2:\n  " + line +
                                    " <F2>\n"});
}

// Eighty characters, one more than the 79 that the length messages allow.
const std::string kLong80(80, 'x');

// "$Once" reads "ce" from position 3 as the count token with nothing after it, so the target is
// missing. "x" reads as 0 and so fails as zero. In "$IfEqual Found S1x" nothing stands after
// position at + 3, which gives the missing-variable message. "$NextFile S3 x" fails because the
// trimmed rest must be exactly two characters. A Write text that gets CR LF may hold 77
// characters; one ending in "$" may hold 79.
const ErrorCase kErrors[] = {
    {"$Assign", shown("Assign target string variable is missing on line 2:\n", "$Assign")},
    {"$Assign S1", shown("Assign target string variable is invalid on line 2:\n", "$Assign S1")},
    {"$Assign S1x y", shown("Assign target string variable is invalid on line 2:\n", "$Assign S1x y")},
    {"$Assign X1 y", shown("Assign target string variable is invalid on line 2:\n", "$Assign X1 y")},
    {"$Assign S1\ty", shown("Assign target string variable is invalid on line 2:\n", "$Assign S1\ty")},
    {"$FirstFile", shown("FirstFile target string variable is missing on line 2:\n", "$FirstFile")},
    {"$FirstFile S12 *.*",
     shown("FirstFile target string variable is invalid on line 2:\n", "$FirstFile S12 *.*")},
    {"$Read", shown("Read filename is missing on line 2:\n", "$Read")},
    {"$Read in.txt", shown("Read target string variable is invalid on line 2:\n", "$Read in.txt")},
    {"$Read in.txt X1", shown("Read target string variable is invalid on line 2:\n", "$Read in.txt X1")},
    // There are no variables S10 and up; their numbers would reach the engine.
    {"$Read in.txt S12",
     shown("Read target string variable is invalid on line 2:\n", "$Read in.txt S12")},
    {"$NextFile", shown("NextFile target string variable is missing on line 2:\n", "$NextFile")},
    {"$NextFile S3 x", shown("NextFile target string variable is invalid on line 2:\n", "$NextFile S3 x")},
    {"$NextFile S", shown("NextFile target string variable is invalid on line 2:\n", "$NextFile S")},
    {"$Clear", shown("Clear is missing string variable on line 2:\n", "$Clear")},
    {"$Clear X1", shown("Clear string variable is invalid on line 2:\n", "$Clear X1")},
    {"$Clear S10", shown("Clear string variable is invalid on line 2:\n", "$Clear S10")},
    {"$Write", shown("Write is incorrect on line 2:\n", "$Write")},
    {"$IfEqual", shown("IfEqual is incorrect on line 2:\n", "$IfEqual")},
    {"$IfEqual Found", shown("$IfEqual string variable is missing on line 2:\n", "$IfEqual Found")},
    {"$IfEqual Found X1 yes",
     shown("IfEqual string variable is invalid on line 2:\n", "$IfEqual Found X1 yes")},
    {"$IfEqual Found S1",
     shown("IfEqual comaparison string is missing on line 2:\n", "$IfEqual Found S1")},
    {"$IfEqual Found S1x", shown("IfEqual is missing string variable on line 2:\n", "$IfEqual Found S1x")},
    {"$IfEmpty", shown("IfEmpty is incorrect on line 2:\n", "$IfEmpty")},
    {"$IfEmpty Next", shown("$IfEmpty string variable is missing on line 2:\n", "$IfEmpty Next")},
    {"$IfEmpty Next X4", shown("IfEmpty string variable is invalid on line 2:\n", "$IfEmpty Next X4")},
    {"$IfEmpty Next S45", shown("IfEmpty string variable is invalid on line 2:\n", "$IfEmpty Next S45")},
    {"$IfExitCode", shown("IfExitCode is incorrect on line 2:\n", "$IfExitCode")},
    {"$IfExitCode 2", shown("IfExitCode target missing on line 2:\n", "$IfExitCode 2", 3)},
    {"$IfExitCode 0 Fail",
     shown("Exit code must be numeric and non-zero on line 2:\n", "$IfExitCode 0 Fail", 3)},
    {"$IfExitCode x Fail",
     shown("Exit code must be numeric and non-zero on line 2:\n", "$IfExitCode x Fail", 3)},
    // An i16 code: 65536 would be stored as 0, 32768 as -32768.
    {"$IfExitCode 65536 Fail",
     shown("Exit code must be from -32768 to 32767 on line 2:\n", "$IfExitCode 65536 Fail", 3)},
    {"$IfExitCode 32768 Fail",
     shown("Exit code must be from -32768 to 32767 on line 2:\n", "$IfExitCode 32768 Fail", 3)},
    {"$IfKey", shown("IfKey is incorrect on line 2:\n", "$IfKey")},
    {"$IfKey Quit", shown("IfKey key string missing on line 2:\n", "$IfKey Quit", 3)},
    {"$On", shown("On count value is missing on line 2:\n", "$On")},
    {"$On 3", shown("On target is missing on line 2:\n", "$On 3")},
    {"$Once", shown("On target is missing on line 2:\n", "$Once")},
    {"$On 0 Again", shown("On count value is invalid on line 2:\n", "$On 0 Again")},
    {"$On x Again", shown("On count value is invalid on line 2:\n", "$On x Again")},
    {"$On 32768 Again", shown("On count value is invalid on line 2:\n", "$On 32768 Again")},
    // Parts that would not fit the work buffers.
    {"$Assign S1 " + kLong80,
     shown("Assign text is longer than 79 characters on line 2:\n", "$Assign S1 " + kLong80)},
    {"$FirstFile S1 " + kLong80,
     shown("FirstFile pattern is longer than 79 characters on line 2:\n", "$FirstFile S1 " + kLong80)},
    {"$Read " + kLong80 + " S1",
     shown("Read filename is longer than 79 characters on line 2:\n", "$Read " + kLong80 + " S1")},
    {"$Write " + kLong80 + " x",
     shown("Write filename is longer than 79 characters on line 2:\n", "$Write " + kLong80 + " x")},
    {"$Write a " + std::string(78, 'w'),
     shown("Write text is longer than 77 characters on line 2:\n", "$Write a " + std::string(78, 'w'))},
    {"$Write a " + kLong80 + "$",
     shown("Write text is longer than 79 characters on line 2:\n", "$Write a " + kLong80 + "$")},
    {"$IfEqual Found S1 " + kLong80,
     shown("IfEqual comparison string is longer than 79 characters on line 2:\n",
           "$IfEqual Found S1 " + kLong80)},
    {"$IfEqual " + kLong80 + " S1 x",
     shown("IfEqual label is longer than 79 characters on line 2:\n", "$IfEqual " + kLong80 + " S1 x")},
    {"$IfEmpty " + kLong80 + " S1",
     shown("IfEmpty label is longer than 79 characters on line 2:\n", "$IfEmpty " + kLong80 + " S1")},
    {"$On 1 " + kLong80, shown("On label is longer than 79 characters on line 2:\n", "$On 1 " + kLong80)},
    {"$IfExitCode 1 " + std::string(94, 'L'),
     shown("IfExitCode label is longer than 93 characters on line 2:\n",
           "$IfExitCode 1 " + std::string(94, 'L'))},
};

// The trailing 3 in some cases matches the indent 3 that $IfExitCode and $IfKey pass for those
// messages; the other cases use 2.
TEST(VariableDirectives, RefuseLinesWithTheirMessages) {
  for (const ErrorCase& c : kErrors) expect_error(c);
}

// 93 characters is the longest label $IfExitCode takes, and the label line stands for record 1,
// the one record compiled before it.
TEST(VariableDirectives, LongestLabelsReachPassTwo) {
  const std::string label93(93, 'L');
  const Compiled c = compile_text("$IfExitCode 1 " + label93 + "\n$" + label93 + ":\n");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_EQ(c.view().data[0].header.word3(), 1);
  // 79 characters pass the length check of $On, so the failure comes from pass 2 finding no such
  // label: status 1 and a message with no line end.
  const Compiled missing = compile_text("$On 1 " + std::string(79, 'M') + "\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "Target label " + std::string(79, 'M') + " not found.");
}

// Each condition takes the next name of the target list in pass 2, so two
// records naming one label are resolved each by itself, in script order,
// backwards and forwards, case ignored.
TEST(VariableDirectives, ConditionsGetTheRecordNumbersOfTheirLabels) {
  // Seven data records. A label stands for the count of records before it, so Start is 0, Middle 3
  // and End 7; names match whatever their case and a trailing colon.
  const Compiled c = compile_text(
      "$Start:\n"
      "$IfEmpty End S1\n"
      "$Assign S1 x\n"
      "$IfEqual start S1 x\n"
      "$Middle:\n"
      "$On 2 END:\n"
      "$IfExitCode 4 Middle\n"
      "$IfKey end <Esc>\n"
      "$On 1 Start\n"
      "$End:\n");
  ASSERT_EQ(c.status, 0) << c.out;
  const RecordingView v = c.view();
  ASSERT_EQ(v.data.size(), 7u);
  // In order: End 7; $Assign has no target and expects 0xFFFF; start 0; END: 7; Middle 3; end 7;
  // Start 0.
  const int expected_targets[] = {7, -1, 0, 7, 3, 7, 0};
  for (std::size_t i = 0; i < v.data.size(); ++i) {
    SCOPED_TRACE(i);
    const int target = expected_targets[i];
    EXPECT_EQ(v.data[i].header.word3(), target < 0 ? 0xFFFF : target);
    // Each data record i is announced by keystroke record i with character 0, extended code
    // kDataRecord, tick i and flags 0, so the tick word carries the data index.
    EXPECT_EQ(v.records[i], (rec::KeystrokeRecord{0, rec::kDataRecord, static_cast<std::uint16_t>(i), 0}));
  }
  // The $On ordinal numbers the $On directives in script order.
  EXPECT_EQ(v.data[3].header.b11, 0);
  // data[3] is the first $On and data[6] the second.
  EXPECT_EQ(v.data[6].header.b11, 1);
}

// $IfEmpty finds Found, but $IfKey names Nowhere, which the message shows without its colon. One
// missing label fails the whole compile, and the recording stays empty.
TEST(VariableDirectives, ConditionNamingNoLabelStopsInPassTwo) {
  const Compiled c = compile_text("$IfEmpty Found S1\n$IfKey Nowhere: x\n$Found:\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.out, "Target label Nowhere not found.");
  EXPECT_TRUE(c.recording.empty());
}

TEST(VariableDirectives, AScriptHoldsAtMost255On) {
  std::string script = "$Loop:\n";
  for (int i = 0; i < 255; ++i) script += "$On 1 Loop\n";
  const Compiled full = compile_text(script);
  ASSERT_EQ(full.status, 0) << full.out;
  const RecordingView v = full.view();
  ASSERT_EQ(v.data.size(), 255u);
  for (std::size_t i = 0; i < v.data.size(); ++i) ASSERT_EQ(v.data[i].header.b11, i);

  const Compiled over = compile_text(script + "$On 1 Loop\n");
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.out,
            "Maximum number of $On directives of 255 has been exceeded on line 257:\n"
            "   $On 1 Loop\n");
}

}  // namespace
}  // namespace vsr::test
