// Listings of recordings built byte by byte: the header, keys in both
// styles with their delays, label lines, screen output, and damaged
// recordings, each compared exactly.
#include "translator/listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "recording/keys.h"
#include "tests/support/recording_view.h"
#include "tests/support/support.h"
#include "translator/header.h"
#include "translator/test_listing.h"
#include "translator/test_recording.h"

namespace vsr::list {
namespace {

using test::brief;
using test::list_bytes;
using test::RecordingBuilder;

// Record kinds are given by the extended code of a record whose character code is 0.
constexpr std::uint8_t kData = rec::kDataRecord;
constexpr std::uint8_t kBranch = rec::kBranchRecord;
constexpr std::uint8_t kTiming = rec::kTimingRecord;
constexpr std::uint8_t kControl = rec::kControlRecord;

// Adds each character as a key with its scan code, all at the same tick.
RecordingBuilder& type(RecordingBuilder& b, std::string_view text, std::uint16_t tick = 0) {
  for (char c : text) {
    const auto u = static_cast<std::uint8_t>(c);
    b.add(u, rec::scan_code(u), tick);
  }
  return b;
}

// Lists with the brief header and returns the body alone. A nonzero status fails the test and
// shows both console streams.
std::string body(const RecordingBuilder& b, bool compressed = false) {
  const test::Listed listed = list_bytes(b.bytes(), brief(compressed));
  EXPECT_EQ(listed.status, 0) << listed.out << listed.err;
  return listed.body;
}

TEST(ListingHeader, FullHeaderHasItsFiveOpeningLinesHelpTextAndClosingRule) {
  const test::Listed listed = list_bytes(RecordingBuilder().bytes(), ListOptions{});
  ASSERT_EQ(listed.status, 0);
  std::vector<std::string> lines;
  std::istringstream in(listed.listing);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5 + kHelpLineCount + 2);
  EXPECT_EQ(lines[0], std::string("!") + std::string(76, '='));
  EXPECT_EQ(lines[3], "! Text translation of recording file T.VSR.");
  EXPECT_EQ(lines[4], "! Translated by VSRLIST V2.9c.");
  EXPECT_EQ(lines[5], "!");
  EXPECT_EQ(lines[7], "!     mm:ss.ttt keystroke   eeaa ff");
  EXPECT_EQ(lines[39], "!       $Sn                    String varaibles (n=1-9)");
  EXPECT_EQ(lines[71], "!       $Screen \"text\" [file]  Write screen to file prefixed with text");
  EXPECT_EQ(lines[101], "!     The special characters $, <, and > must be preceeded by a");
  EXPECT_EQ(lines[105], "!");
  EXPECT_EQ(lines[106], lines[0]);
  EXPECT_EQ(lines[107], "");
  // Every non-empty header line begins with "!", so the whole header is comment lines of the
  // script.
  for (const std::string& line : lines)
    if (!line.empty()) {
      EXPECT_EQ(line[0], '!') << line;
    }
}

TEST(ListingHeader, BriefHeaderAndARecordingWithoutBlocks) {
  // Header and data-area length only: the listing is the header alone.
  std::vector<std::uint8_t> bytes(rec::kDataAreaOffset, 0);
  // Nothing follows the header, so read_block finds no full block at once and the body is empty.
  const auto header = rec::make_header();
  std::copy(header.begin(), header.end(), bytes.begin());
  const test::Listed listed = list_bytes(bytes);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.listing, test::brief_header());
}

TEST(FullStyle, KeysWithTheirDelaysNamesAndCodes) {
  RecordingBuilder b;
  b.add('a', 0x1E, 18)            // the first key's delay is its time stamp
      .add('B', 0x30, 37, 0x02)   // 19 ticks
      .add(0x00, 0x0F, 40)        // Shift-Tab counts for timing
      .add(0x00, 0x3B, 40, 0x08)  // same time: delay 0
      .add(0x0D, 0x1C, 5)         // wrapped: 65501 ticks later
      .add(0x00, 0x0B, 6, 0x07)   // no branch condition: a key
      .add(0xE0, 0x48, 7);
  // These short delays list at 55 ms a tick: 18 ticks are 00:00.990 and 19 ticks are 00:01.045.
  // The hex column is the extended code, then the character, then the flags. The label comes from
  // the record with tick 6, which is taken as a target. Counting from 0, record 6 is <Up>, so
  // $L010 is printed before it.
  EXPECT_EQ(body(b),
            "00:00.990 a            1e61 00\n"
            "00:01.045 B            3042 02\n"
            "00:00.165 <Shft-Tab>   0f00 00\n"
            "00:00.000 <F1>         3b00 08\n"
            "59:59.027 <CR>         1c0d 00\n"
            "00:00.055 <>           0b00 07\n"
            "\n$L010:\n"  // its tick word is taken for a target all the same
            "00:00.055 <Up>         48e0 00\n");
}

TEST(FullStyle, GleanerFromATimedLineIsATimeStampAndFromADirectiveLineIsNot) {
  RecordingBuilder b;
  b.add('a', 0x1E, 10)
      .add(0, kControl, 30, 0x0A)  // timed: 20 ticks after a
      .add('b', 0x30, 31)          // 1 tick after the Gleaner
      .add(0, kControl, 0, 0x0A)   // directive line
      .add('c', 0x2E, 32);
  // The timed Gleaner lists its 20 ticks as 00:01.100. The Gleaner at tick 0 becomes a bare
  // directive line. The 'c' at tick 32 is still timed from the 'b' at 31, so the directive line
  // does not reset the delay.
  EXPECT_EQ(body(b),
            "00:00.550 a            1e61 00\n"
            "00:01.100 $Gleaner\n"
            "00:00.055 b            3062 00\n"
            "$Gleaner\n"
            "00:00.055 c            2e63 00\n");
  EXPECT_EQ(body(b, true), "* a$\n$Gleaner\n* b$\n$Gleaner\n* c$\n");
}

TEST(Labels, OneLinePerTargetBeforeItsRecordAndAfterTheLastRecord) {
  RecordingBuilder b;
  b.add(0, kBranch, 2, 0x00)     // $Goto to the first record of the next block
      .add(0, kBranch, 5, 0x01)  // to the end of the recording
      .end_block()
      .add('a', 0x1E, 0)
      .add(0, kBranch, 2, 0x05)   // a second branch to the same label
      .add(0, kBranch, 9, 0x03);  // beyond the records: no label line
  // The records are counted across blocks: targets 2, 5 and 9 get L010, L020 and L030. Record 2 is
  // the 'a' that opens the second block. Target 5 is one past the last record, so its label line
  // comes after the body. No record is numbered 9, so L030 has no line. Flags 0, 1, 5 and 3 list
  // here as $Goto, $IfMatch, $IfTimeout and $IfError.
  EXPECT_EQ(body(b),
            "$Goto L010\n"
            "$IfMatch L020\n"
            "\n$L010:\n"
            "00:00.000 a            1e61 00\n"
            "$IfTimeout L010\n"
            "$IfError L030\n"
            "\n$L020:\n");
}

TEST(Labels, ANegativeTargetIsNumberedFirst) {
  RecordingBuilder b;
  b.add(0, kBranch, 1, 0x00).add(0, kBranch, 0x8000, 0x06);
  // 0x8000 is -32768 as a signed number, so it is numbered L010 ahead of target 1. With no record
  // at that number, its label gets no line.
  EXPECT_EQ(body(b), "$Goto L020\n\n$L020:\n$IfClosed L010\n");
}

TEST(CompressedStyle, KeysGoIntoStarLinesWithEscapesAndNames) {
  RecordingBuilder b;
  type(b, "a<b").add(0x00, 0x0F).add(0x00, 0x3B, 0, 0x08).add('$', 0x05).add('>', 0x34);
  // A "$" is placed before a literal "<", "$" or ">", and a non-character key is written by its
  // name. The final "$" ends a line that no Enter closed.
  EXPECT_EQ(body(b, true), "* a$<b<Shft-Tab><F1>$$$>$\n");
}

TEST(CompressedStyle, CarriageReturnsEndLinesAndOpenLinesAreClosedByDirectivesAndLabels) {
  RecordingBuilder b;
  type(b, "dir\r").add(0x0D, 0x1C);  // a CR alone: a line holding only the star
  type(b, "ls").add(0, kTiming, 0, 0x00);
  type(b, "x").add(0, kBranch, 10, 0x00);  // to the y
  type(b, "y").add(0x0D, 0x1C);
  // Counting from 0, target 10 is the "y", because the two CRs, the timing record and the branch
  // each take a record number. Flags 0 on the timing record list as $Pause.
  EXPECT_EQ(body(b, true),
            "* dir\n"
            "* \n"
            "* ls$\n"
            "$Pause\n"
            "* x$\n"
            "$Goto L010\n"
            "\n$L010:\n"
            "* y\n");
}

TEST(CompressedStyle, LinesLongerThan70CharactersContinueOnANewLine) {
  RecordingBuilder b71, b72;
  type(b71, std::string(71, 'x'));
  type(b72, std::string(72, 'x'));
  EXPECT_EQ(body(b71, true), "* " + std::string(71, 'x') + "$\n");
  // 71 characters fit on one star line. The 72nd starts a second line, and the first line ends in
  // "$" because no Enter closed it.
  EXPECT_EQ(body(b72, true), "* " + std::string(71, 'x') + "$\n* x$\n");
}

TEST(CompressedStyle, BlanksThatEndALineAreWrittenByName) {
  RecordingBuilder b;
  type(b, " a  \r");  // leading and trailing blanks, then the end of the line
  type(b, "b ").add(0, kTiming, 0, 0x00);
  // A blank at the start or end of a line is written <SP>, while an inner blank stays as it is: "
  // a  \r" lists as "<SP>a <SP>".
  EXPECT_EQ(body(b, true), "* <SP>a <SP>\n* b<SP>$\n$Pause\n");
}

TEST(CompressedStyle, ParametersStayInTheLineAndOpenOneWhenNoneIsOpen) {
  RecordingBuilder b;
  b.add(0, 1, 0, 0x00).add(0, 2, 0, 0x01);  // $1 $S2 with no line open
  type(b, "a\r");
  b.add(0, 3, 0, 0x00);
  type(b, "b\r");
  // Records with character code 0 and extended codes 1 to 3 are parameters: flags 0 give $n and
  // flags 1 give $Sn. In the compressed style they join the star line and open one if none is
  // open. In the full style each gets a line of its own.
  EXPECT_EQ(body(b, true), "* $1$S2a\n* $3b\n");
  EXPECT_EQ(body(b),
            "$1\n$S2\n00:00.000 a            1e61 00\n00:00.000 <CR>         1c0d 00\n"
            "$3\n00:00.000 b            3062 00\n00:00.000 <CR>         1c0d 00\n");
}

TEST(ScreenOutput, ListedAsACommentInBothStyles) {
  RecordingBuilder b;
  type(b, "a").screen_output("C:\\>dir\nfoo");
  type(b, "b");
  // The screen text is listed between two rules, with its newline shown as a blank.
  EXPECT_EQ(body(b),
            "00:00.000 a            1e61 00\n"
            "\n!---------Screen Output---------\n! C:\\>dir foo\n"
            "!-------------------------------\n"
            "00:00.000 b            3062 00\n");
  EXPECT_EQ(body(b, true),
            "* a$\n"
            "\n!---------Screen Output---------\n! C:\\>dir foo\n"
            "!-------------------------------\n"
            "* b$\n");
}

TEST(Recording, AVersion0RecordingWithDataRecordsListsLikeVersion1) {
  for (std::uint8_t version : {rec::kVersionOld, rec::kVersionCurrent, rec::kVersionUnset}) {
    RecordingBuilder b;
    rec::DataHeader h;
    h.type = static_cast<std::uint8_t>(rec::DataType::kAssign);
    h.length = 6;
    h.w8 = 1;
    // The payload is two strings of h.length bytes each, so "hello" is padded to 12. w8 chooses
    // the string variable, S1 here and S2 below.
    b.version(version).data(h, test::padded("hello", 12));
    h.type = static_cast<std::uint8_t>(rec::DataType::kClear);
    h.length = 0;
    h.w8 = 2;
    b.data(h, {});
    // All three version values give the same listing, although version 0 is read with the shorter
    // kDataHeaderSizeV0 header.
    EXPECT_EQ(body(b), "$Assign S1 hello\n$Clear S2\n") << version;
  }
}

TEST(Recording, ATrailingPartialBlockIsIgnored) {
  RecordingBuilder b;
  type(b, "a");
  auto bytes = b.bytes();
  bytes.insert(bytes.end(), 100, 0x01);
  // The 100 extra bytes are less than a block, so read_block returns nothing there and the body
  // stops after the real block.
  EXPECT_EQ(list_bytes(bytes).body, "00:00.000 a            1e61 00\n");
}

TEST(Recording, AnEmptyLastBlockAfterAFullOneComesBack) {
  // 31 characters and the Enter fill the block; the comment after them
  // leaves an empty last block.
  const auto original = vsr::test::compile_text("*" + std::string(31, 'k') + "\n! done\n");
  ASSERT_EQ(original.status, 0);
  ASSERT_EQ(original.view().blocks.size(), 2u);
  const test::Listed listed = list_bytes(original.recording);
  // The body ends with the CR line and then a blank line. Compiling the listing must give back the
  // same bytes, the empty last block included.
  EXPECT_TRUE(listed.body.ends_with("00:00.000 <CR>         1c0d 00\n\n"));
  EXPECT_EQ(vsr::test::compile_text(listed.listing).recording, original.recording);
}

// --- Damaged recordings ------------------------------------------------------

// Assign records of strings of `length` bytes and type `type_code`.
std::vector<std::uint8_t> assigns(int count, std::uint16_t length = 2,
                                  std::uint8_t type_code = 16) {
  RecordingBuilder b;
  rec::DataHeader h;
  h.type = type_code;
  h.length = length;
  h.w8 = 1;
  // Each record stores 2 × length bytes of 'x', which are its two strings.
  for (int i = 0; i < count; ++i) b.data(h, std::vector<std::uint8_t>(2 * length, 'x'));
  return b.bytes();
}

// `bytes` with the little-endian `value` of `width` bytes at `at`.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::uint32_t value, int width = 2) {
  // Writes the least significant byte first.
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(DamagedRecording, EachDamageIsAClearErrorBeforeAnyListingIsWritten) {
  const std::vector<std::uint8_t> empty = RecordingBuilder().bytes();
  auto cut = empty;
  // Cutting the file to 126 bytes keeps the identification and version but ends inside the
  // 128-byte header.
  cut.resize(126);
  const std::size_t first_block = 128;
  // The data area of assigns(1) holds a 4-byte offset table, a 14-byte record header and two
  // 2-byte strings, so its first block starts at 128 + 4 + 14 + 4.
  const std::size_t assign_block = 128 + 4 + 14 + 4;
  // With two records the second offset entry sits at 132. With one record the table is one entry
  // long, so the record itself starts at 132.
  const std::size_t second_entry = 132, first_record = 132;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"too short", std::vector<std::uint8_t>(10, 'Q'), "Input file is not a VESPRAL recording.\n"},
      {"identification", patched(empty, 3, 'X', 1), "Input file is not a VESPRAL recording.\n"},
      {"newer version", RecordingBuilder().version('2').bytes(),
       "\nYou need a newer version of VSRLIST to translate this recording.\n"},
      {"header cut short", cut, "The recording is damaged: it ends inside its header.\n"},
      {"data area past the end", patched(empty, 124, 1000, 4),
       "The recording is damaged: its data area runs past the end of the file.\n"},
      {"record count 33", patched(empty, first_block, 33),
       "The recording is damaged: the keystroke block at offset 128 has a record count of 33.\n"},
      {"record count -2", patched(empty, first_block, 0xFFFE),
       "The recording is damaged: the keystroke block at offset 128 has a record count of -2.\n"},
      {"no such data record", patched(assigns(1), assign_block + rec::kTicksOffset, 1),
       "The recording is damaged: data record 1 is not in the offset table.\n"},
      {"offset table", patched(assigns(1), 128, 0xFFFFFFF0, 4),
       "The recording is damaged: its offset table does not end where its first data record "
       "begins.\n"},
      {"offset outside", patched(assigns(2), second_entry, 0xFFFFFFF0, 4),
       "The recording is damaged: data record 1 runs past the end of the data area.\n"},
      {"offset before the data area", patched(assigns(2), second_entry, 4, 4),
       "The recording is damaged: data record 1 lies before the data area.\n"},
      {"strings past the data area", patched(assigns(1), first_record + 6, 3),
       "The recording is damaged: data record 0 runs past the end of the data area.\n"},
      {"strings over the work area", assigns(1, 2001),
       "The recording is damaged: data record 0 holds strings of 2001 bytes, more than the 2000 "
       "that fit.\n"},
      {"unknown type", assigns(1, 2, 23),
       "The recording is damaged: data record 0 has the unknown type 23.\n"},
  };
  // The cases cover each check in turn. 0xFFFE reads as -2, which is neither a valid record count
  // nor the screen-output count. Patching a record's tick to 1 names an index past the single
  // table entry. 0xFFFFFFF0 points past the data area. 4 lies before it. 2001 exceeds the
  // 2000-byte work area, and 23 is above the last data type.
  for (const auto& c : cases) {
    const test::Listed listed = list_bytes(c.bytes);
    EXPECT_EQ(listed.status, 1) << c.what;
    EXPECT_EQ(listed.out, c.message) << c.what;
    // The listing stays empty because the pre-scan reads every block and data record before the
    // header is written.
    EXPECT_EQ(listed.listing, "") << c.what;
  }
}

TEST(DamagedRecording, AMenuWhoseTargetsRunPastTheDataAreaIsDamaged) {
  RecordingBuilder b;
  rec::DataHeader h;
  h.type = static_cast<std::uint8_t>(rec::DataType::kMenu);
  h.length = 1;
  // b12 claims 200 menu targets of kMenuTargetSize bytes each, but nothing follows the strings, so
  // reading the targets runs past the data area.
  h.b12 = 200;  // items claimed, none stored
  b.data(h, {0, 0});
  const test::Listed listed = list_bytes(b.bytes());
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.out,
            "The recording is damaged: data record 0 runs past the end of the data area.\n");
}

TEST(ListingOutput, AFailedWriteIsReportedAndEndsTheRun) {
  vsr::test::TempDir dir;
  vsr::test::write_bytes(dir / "T.VSR", RecordingBuilder().bytes());
  vsr::test::CapturedConsole captured;
  ListingOutput out(captured.console(), [](std::string_view) {
    errno = ENOSPC;
    return false;
  });
  File input = File::open_read((dir / "T.VSR").string());
  // The listing is under 64 KiB, so the failing sink is first called by the closing flush. Its
  // ENOSPC is then reported through the console's system error text.
  EXPECT_EQ(translate_recording(captured.console(), input, "T.VSR", ListOptions{}, out), 1);
  EXPECT_EQ(captured.err(), "Error writing output file: No space left on device\n");
}

}  // namespace
}  // namespace vsr::list
