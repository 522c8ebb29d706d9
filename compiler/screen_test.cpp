// Screen matching and capture directives: the data record each line
// compiles to, its warnings, and the exact message of each line refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/directive_cases.h"

namespace vsr::test {
namespace {

using namespace std::string_literals;

// Low byte of a screen offset, the half the header keeps in b3. For 25,80 the offset ((25-1)*80 +
// (80-1))*2 = 3998 = 0x0F9E gives 0x9E, that is 158.
constexpr std::uint8_t lo(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
// High byte, kept in b4. For 3998 it is 0x0F, that is 15, while offsets under 256 such as 160 or
// 158 give 0, which is why those rows write .b4 = 0 directly.
constexpr std::uint8_t hi(int v) { return static_cast<std::uint8_t>(v >> 8); }

// One character over the 79 that fit with their terminating zero in an 80-byte buffer, so every
// text built from it is refused.
const std::string kLong80(80, 'x');
// The longest text accepted. $MatchWait with it stores length 80, one more than the text, and a
// payload of 160 bytes.
const std::string kLong79(79, 'x');

// Each row gives a line, the header fields expected of its record, the payload and, where present,
// the warnings it prints. Timeouts are seconds times 182 over 10: 30 gives 546, 5 gives 91, 3600
// gives 65520. Match records take length as the text plus its zero and a payload twice that
// length, with the text first. $Get stores no payload, keeps the variable number in w8 and the low
// 8 bits of the length in b11, so 4294967297 keeps 1. $Get 25,79 2 reaches cell 1920 + 79 + 2 - 1
// = 2000 and does not warn, while 25,80 reaches 2001 and does.
const RecordCase kRecords[] = {
    {"$MatchWait 30 C:\\>", {.type = 2, .b3 = 0, .b4 = 0, .length = 5, .w8 = 546},
     "C:\\>\0\0\0\0\0\0"s},
    {"$matchwait 3600  two  words ", {.type = 2, .b3 = 0, .b4 = 0, .length = 11, .w8 = 65520},
     "two  words\0"s + std::string(11, '\0')},
    {"$MatchWait 0 " + kLong79, {.type = 2, .b3 = 0, .b4 = 0, .length = 80, .w8 = 0},
     kLong79 + std::string(81, '\0')},
    {"$MatchAt 1,1 5 Ready", {.type = 5, .b3 = 0, .b4 = 0, .length = 6, .w8 = 91},
     "Ready\0\0\0\0\0\0\0"s},
    {"$MatchAt 25,80 0 x", {.type = 5, .b3 = lo(3998), .b4 = hi(3998), .length = 2, .w8 = 0},
     "x\0\0\0"s},
    {"$MatchAt 2,1 - Ready", {.type = 5, .b3 = lo(160), .b4 = 0, .length = 6, .w8 = 1},
     "Ready\0\0\0\0\0\0\0"s},
    {"$MatchAt 2,1 -300 Ready", {.type = 5, .b3 = lo(160), .b4 = 0, .length = 6, .w8 = 1},
     "Ready\0\0\0\0\0\0\0"s},
    {"$MatchFrom 3,5 10 A:>", {.type = 6, .b3 = lo(328), .b4 = hi(328), .length = 4, .w8 = 182},
     "A:>\0\0\0\0\0"s},
    {"$MatchTo 1,80 3600 $FAfter(S1,:)",
     {.type = 7, .b3 = lo(158), .b4 = 0, .length = 14, .w8 = 65520},
     "$FAfter(S1,:)\0"s + std::string(14, '\0')},
    {"$Get 1,1 80 s3", {.type = 8, .b3 = 0, .b4 = 0, .length = 0, .w8 = 3, .b11 = 80}, ""},
    {"$Get 2,3 4 S0 and more", {.type = 8, .b3 = lo(164), .b4 = 0, .length = 0, .w8 = 0, .b11 = 4},
     ""},
    {"$Get 25,79 2 S1", {.type = 8, .b3 = lo(3996), .b4 = hi(3996), .length = 0, .w8 = 1, .b11 = 2},
     ""},
    {"$Get 1,1 0 S1", {.type = 8, .b3 = 0, .b4 = 0, .length = 0, .w8 = 1, .b11 = 0}, "",
     "Get length of 0 is unacceptable on line 2:\n  $Get 1,1 0 S1\n"},
    {"$Get 1,1 81 S1", {.type = 8, .b3 = 0, .b4 = 0, .length = 0, .w8 = 1, .b11 = 81}, "",
     "Get length of 81 is unacceptable on line 2:\n  $Get 1,1 81 S1\n"},
    {"$Get 25,80 2 S1", {.type = 8, .b3 = lo(3998), .b4 = hi(3998), .length = 0, .w8 = 1, .b11 = 2},
     "", "Get selection exceeds screen boundaries on line 2:\n   $Get 25,80 2 S1\n"},
    {"$Get 26,1 1 S2", {.type = 8, .b3 = lo(4000), .b4 = hi(4000), .length = 0, .w8 = 2, .b11 = 1},
     "", "Get selection exceeds screen boundaries on line 2:\n   $Get 26,1 1 S2\n"},
    // Beyond 16 bits: both warnings, the low 8 bits stored.
    {"$Get 1,1 4294967297 S1", {.type = 8, .b3 = 0, .b4 = 0, .length = 0, .w8 = 1, .b11 = 1}, "",
     "Get length of 4294967297 is unacceptable on line 2:\n  $Get 1,1 4294967297 S1\n"
     "Get selection exceeds screen boundaries on line 2:\n   $Get 1,1 4294967297 S1\n"},
    {"$Screen \"Status\" STAT.TXT", {.type = 3, .b4 = 8, .b5 = 8, .length = 9},
     "Status\r\n\0STAT.TXT\0"s},
    {"$Screen \"Status\"", {.type = 3, .b4 = 8, .b5 = 0, .length = 9},
     "Status\r\n\0"s + std::string(9, '\0')},
    {"$Screen", {.type = 3, .b4 = 2, .b5 = 0, .length = 3}, "\r\n\0\0\0\0"s},
    {"$Screen /a \"b\"/  out.txt ", {.type = 3, .b4 = 7, .b5 = 7, .length = 8},
     "a \"b\"\r\n\0out.txt\0"s},
    {"$Screen \"no end out.txt", {.type = 3, .b4 = 16, .b5 = 0, .length = 17},
     "no end out.txt\r\n\0"s + std::string(17, '\0')},
    {"$Screen \"" + std::string(77, 'x') + "\" " + kLong79,
     {.type = 3, .b4 = 79, .b5 = 79, .length = 80},
     std::string(77, 'x') + "\r\n\0"s + kLong79 + "\0"s},
    {"$Printer c LPT.OUT", {.type = 4, .b4 = 7, .b5 = 1, .length = 8},
     "LPT.OUT\0"s + std::string(8, '\0')},
    {"$Printer N", {.type = 4, .b4 = 0, .b5 = 0, .length = 1}, "\0\0"s},
    {"$Printer Capture a b", {.type = 4, .b4 = 3, .b5 = 1, .length = 4}, "a b\0\0\0\0\0"s},
};

// Runs every row of kRecords through expect_record in table order.
TEST(ScreenDirectives, CompileToTheirDataRecords) {
  for (const RecordCase& c : kRecords) expect_record(c);
}

// Each row gives a refused line and the whole output expected for it. The timeout check echoes the
// line only up to the end of the timeout token, with three spaces before it, and
// 99999999999999999999 gets the same message as 3601. A tab is not a separator, so
// "$MatchFrom\t2,1" fails at the first check. Only $MatchAt takes a dash timeout. $Get 411,1 is
// refused because its offset 410 * 80 * 2 = 65600 passes 16 bits, whereas row 410 gives 65440 and
// fits. $Screen text stops at 77 characters because CR LF is added to it.
const ErrorCase kErrors[] = {
    {"$MatchWait 3601 x",
     "Maximum timeout of 3600 seconds exceeded on line 2:\n   $MatchWait 3601\n"},
    {"$MatchWait 99999999999999999999 x",
     "Maximum timeout of 3600 seconds exceeded on line 2:\n   $MatchWait 99999999999999999999\n"},
    {"$MatchWait x y", shown("MatchWait has no timeout value on line 2:\n", "$MatchWait x y")},
    {"$MatchWait", shown("MatchWait has no timeout value on line 2:\n", "$MatchWait")},
    {"$MatchWait 10", shown("MatchWait has no string to match on line 2:\n", "$MatchWait 10")},
    {"$MatchAt 5, 10 5 x", shown("MatchAt location is incorrect on line 2:\n", "$MatchAt 5, 10 5 x")},
    {"$MatchAt 5 10 5 x",
     shown("MatchAt location contains a space on line 2:\n", "$MatchAt 5 10 5 x")},
    {"$MatchAt 5,10", shown("MatchAt is incomplete on line 2:\n", "$MatchAt 5,10")},
    {"$MatchAt 5", shown("MatchAt is incomplete on line 2:\n", "$MatchAt 5")},
    {"$MatchAt", shown("MatchAt is incorrect on line 2:\n", "$MatchAt")},
    {"$MatchAt x,1 5 a", shown("MatchAt is incorrect on line 2:\n", "$MatchAt x,1 5 a")},
    {"$MatchAt 2,1 x a", shown("MatchAt timeout value is incorrect on line 2:\n", "$MatchAt 2,1 x a")},
    {"$MatchAt 2,1 5", shown("MatchAt match string is missing on line 2:\n", "$MatchAt 2,1 5")},
    {"$MatchFrom 2,1 - x",
     shown("MatchFrom timeout value is incorrect on line 2:\n", "$MatchFrom 2,1 - x")},
    {"$MatchFrom\t2,1 5 x", shown("MatchFrom is incorrect on line 2:\n", "$MatchFrom\t2,1 5 x")},
    {"$MatchFrom 2,1", shown("MatchFrom is incomplete on line 2:\n", "$MatchFrom 2,1")},
    {"$MatchTo 2,1 - x", shown("MatchTo timeout value is incorrect on line 2:\n", "$MatchTo 2,1 - x")},
    {"$MatchTo 2 1", shown("MatchTo location contains a space on line 2:\n", "$MatchTo 2 1")},
    {"$MatchTo 2,x", shown("MatchTo location is incorrect on line 2:\n", "$MatchTo 2,x")},
    {"$MatchTo 2,1 5", shown("MatchTo match string is missing on line 2:\n", "$MatchTo 2,1 5")},
    // Timeouts above 3600 seconds would not fit the u16 tick count.
    {"$MatchAt 1,1 3601 x a",
     "Maximum timeout of 3600 seconds exceeded on line 2:\n   $MatchAt 1,1 3601\n"},
    {"$MatchFrom 1,1 65536 x",
     "Maximum timeout of 3600 seconds exceeded on line 2:\n   $MatchFrom 1,1 65536\n"},
    {"$MatchTo 1,1 4000 x",
     "Maximum timeout of 3600 seconds exceeded on line 2:\n   $MatchTo 1,1 4000\n"},
    // Positions off the 25 by 80 screen.
    {"$MatchAt 0,1 5 x",
     shown("MatchAt location is outside the screen on line 2: rows 1 to 25, columns 1 to 80.\n",
           "$MatchAt 0,1 5 x")},
    {"$MatchAt 1,0 5 x",
     shown("MatchAt location is outside the screen on line 2: rows 1 to 25, columns 1 to 80.\n",
           "$MatchAt 1,0 5 x")},
    {"$MatchFrom 26,1 5 x",
     shown("MatchFrom location is outside the screen on line 2: rows 1 to 25, columns 1 to 80.\n",
           "$MatchFrom 26,1 5 x")},
    {"$MatchTo 1,81 5 x",
     shown("MatchTo location is outside the screen on line 2: rows 1 to 25, columns 1 to 80.\n",
           "$MatchTo 1,81 5 x")},
    {"$Get", shown("Get is incorrect on line 2:\n", "$Get")},
    {"$Get 1", shown("Get is incomplete on line 2:\n", "$Get 1")},
    {"$Get 1,1", shown("Get is incomplete on line 2:\n", "$Get 1,1")},
    {"$Get 1 1 5 S1", shown("Get location contains a space on line 2:\n", "$Get 1 1 5 S1")},
    {"$Get 1,x 5 S1", shown("Get location is incorrect on line 2:\n", "$Get 1,x 5 S1")},
    {"$Get 1,1 x S1", shown("Get length value is incorrect on line 2:\n", "$Get 1,1 x S1")},
    {"$Get 1,1 10", shown("Get target string variable is missing on line 2:\n", "$Get 1,1 10")},
    {"$Get 1,1 10 X1", shown("Get target string variable is invalid on line 2:\n", "$Get 1,1 10 X1")},
    {"$Get 1,1 10 S", shown("Get target string variable is invalid on line 2:\n", "$Get 1,1 10 S")},
    // There is no variable S12; its number would reach the engine all the same.
    {"$Get 1,1 10 S12", shown("Get target string variable is invalid on line 2:\n", "$Get 1,1 10 S12")},
    // The warnings come before the variable is checked.
    {"$Get 1,1 0 X1", shown("Get length of 0 is unacceptable on line 2:\n", "$Get 1,1 0 X1") +
                          shown("Get target string variable is invalid on line 2:\n", "$Get 1,1 0 X1")},
    // A position before the first cell or past 16 bits cannot be stored.
    {"$Get 0,1 1 S1", shown("Get location is incorrect on line 2:\n", "$Get 0,1 1 S1")},
    {"$Get 1,0 1 S1", shown("Get location is incorrect on line 2:\n", "$Get 1,0 1 S1")},
    {"$Get 411,1 1 S1", shown("Get location is incorrect on line 2:\n", "$Get 411,1 1 S1")},
    {"$Get 99999999999999999999,1 1 S1",
     shown("Get location is incorrect on line 2:\n", "$Get 99999999999999999999,1 1 S1")},
    {"$Printer X", shown("Printer operation must be N or C on line 2:\n", "$Printer X")},
    {"$Printer", shown("Printer operation must be N or C on line 2:\n", "$Printer")},
    // Texts that would not fit the engine's 80-byte buffers.
    {"$MatchWait 5 " + kLong80,
     shown("MatchWait match string is longer than 79 characters on line 2:\n",
           "$MatchWait 5 " + kLong80)},
    {"$MatchTo 1,1 5 " + kLong80,
     shown("MatchTo match string is longer than 79 characters on line 2:\n",
           "$MatchTo 1,1 5 " + kLong80)},
    {"$Screen \"" + std::string(78, 'x') + "\"",
     shown("Screen text is longer than 77 characters on line 2:\n",
           "$Screen \"" + std::string(78, 'x') + "\"")},
    {"$Screen \"a\" " + kLong80,
     shown("Screen filename is longer than 79 characters on line 2:\n", "$Screen \"a\" " + kLong80)},
    {"$Printer C " + kLong80,
     shown("Printer filename is longer than 79 characters on line 2:\n", "$Printer C " + kLong80)},
};

// Runs every row of kErrors through expect_error. A row whose output carries two messages, as $Get
// 1,1 0 X1 does, shows that the length warning is printed before the variable check refuses the
// line.
TEST(ScreenDirectives, RefuseLinesWithTheirMessages) {
  for (const ErrorCase& c : kErrors) expect_error(c);
}

}  // namespace
}  // namespace vsr::test
