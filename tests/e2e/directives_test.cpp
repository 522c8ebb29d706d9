// vsrcomp on scripts with data-record directives: whole recordings byte for
// byte (offset table, data-area length, targets filled by pass 2), and what
// a user sees for warnings and errors.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace vsr::test {
namespace {

// Every run prints this line first, so the expected output is built on it.
const std::string kBanner = "VSRCOMP V2.9a\n";

// Bytes written as hexadecimal pairs; blanks and "|" only make them readable.
std::vector<std::uint8_t> hex(const std::string& text) {
  // Non-hex characters are dropped before pairing, so blanks and "|" never split a pair; an odd
  // last digit is ignored by the i + 1 bound.
  std::vector<std::uint8_t> bytes;
  std::string digits;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// The last keystroke block holding `count` data-record records, record i
// carrying data record index i.
std::vector<std::uint8_t> last_block_of_data_records(int count) {
  // A block is 163 bytes: the count at 0, 32 pairs of character and extended code from byte 2, 32
  // two-byte values from 66, 32 flag bytes from 130, and byte 162.
  std::vector<std::uint8_t> block(163, 0);
  block[0] = static_cast<std::uint8_t>(count);
  for (int i = 0; i < count; ++i) {
    // Each record's pair is character 0 with extended code 0x0A.
    block[2 + 2 * i + 1] = 0x0A;
    block[66 + 2 * i] = static_cast<std::uint8_t>(i);
  }
  block[162] = 1;
  return block;
}

// Top labels the first record and Done the last, so pass 2 has to fill both backward and forward
// targets.
TEST(DirectivesEndToEnd, RecordingWithSeveralDataRecords) {
  TempDir dir;
  write_file(dir / "loop.txt",
             "! a loop over data records\r\n"
             "$Top:\r\n"
             "$Assign S1 Hi\r\n"
             "$IfEqual Done S1 Hi\r\n"
             "$On 2 Top\r\n"
             "$Get 2,3 4 S2\r\n"
             "$IfKey top: <Esc>\r\n"
             "$Done:\r\n"
             "$Close\r\n");
  const ToolRun run = run_tool(kVsrcomp, {"loop.txt", "LOOP.VSR"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "");

  std::vector<std::uint8_t> expected(128, 0);
  const std::string id = "Q9 VESPRAL V1.1";
  std::copy(id.begin(), id.end(), expected.begin());
  expected[124] = 126;  // data-area length: 6 offsets and 102 bytes of records
  // The offsets are absolute file positions: 0x98 = 152 = 128 header bytes + 24 bytes of offsets.
  // Each record then adds 14 fixed bytes plus its payload, so 152 + 20 = 0xAC, and the last
  // record, at 240 + 14, ends at 254 = 128 + 126.
  append(expected, hex("98000000 ac000000 c0000000 ce000000 dc000000 f0000000"));
  // type | index | 3 4 5 | length | 8 9 | 10 11 12 13 | payload
  append(expected, hex("10 | 0000 | ff ff ff | 0300 | 0100 | ff ff ff ff | 486900 000000"));
  append(expected, hex("0c | 0100 | 05 00 02 | 0300 | 0100 | ff ff ff ff | 486900 000000"));
  append(expected, hex("0e | 0200 | 00 00 ff | 0000 | 0200 | ff 00 ff ff"));
  append(expected, hex("08 | 0300 | a4 00 ff | 0000 | 0200 | ff 04 ff ff"));
  append(expected, hex("15 | 0400 | 00 00 03 | 0300 | ffff | ff ff ff ff | 1b0100 000000"));
  append(expected, hex("11 | 0500 | ff ff 00 | 0000 | ffff | ff ff ff ff"));
  ASSERT_EQ(expected.size(), 128u + 126u);
  // The keystroke block follows the data area and refers to data records 0 to 5 by index.
  append(expected, last_block_of_data_records(6));

  EXPECT_EQ(read_bytes(dir / "LOOP.VSR"), expected);
  // Only the script and the recording remain, so no intermediate file is left.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"LOOP.VSR", "loop.txt"}));
}

// 25,80 is the bottom-right cell, so two characters from there run past the screen; 0x0F9E = 3998
// = (24 * 80 + 79) * 2 fits that cell as the start, and the recording is still written with status
// 0.
TEST(DirectivesEndToEnd, GetWarningsLeaveAWorkingRecording) {
  TempDir dir;
  write_file(dir / "get.txt", "$Get 25,80 2 S1\n$Screen \"Status\" STAT.TXT\n");
  const ToolRun run = run_tool(kVsrcomp, {"get.txt", "GET.VSR"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kBanner +
                         "Get selection exceeds screen boundaries on line 1:\n"
                         "   $Get 25,80 2 S1\n");
  std::vector<std::uint8_t> expected(128, 0);
  const std::string id = "Q9 VESPRAL V1.1";
  std::copy(id.begin(), id.end(), expected.begin());
  // The data area holds two 4-byte offsets, a 14-byte $Get record, and a $Screen record with 14
  // fixed bytes and 18 bytes of payload: two zero-terminated strings of 9 bytes each, the first
  // length also given by its length field 0x0009.
  expected[124] = 8 + 14 + 14 + 18;
  append(expected, hex("88000000 96000000"));
  append(expected, hex("08 | 0000 | 9e 0f ff | 0000 | 0100 | ff 02 ff ff"));
  append(expected, hex("03 | 0100 | ff 08 08 | 0900 | ffff | ff ff ff ff |"
                       "537461747573 0d0a 00 | 535441542e545854 00"));
  append(expected, last_block_of_data_records(2));
  EXPECT_EQ(read_bytes(dir / "GET.VSR"), expected);
}

TEST(DirectivesEndToEnd, ErrorsNameTheLineAndWriteNoRecording) {
  struct Case {
    std::string script;
    std::string out;
  };
  const Case cases[] = {
      {"$Assign S1 x\n! fine so far\n$MatchAt 26,1 5 Ready\n",
       "MatchAt location is outside the screen on line 3: rows 1 to 25, columns 1 to 80.\n"
       "  $MatchAt 26,1 5 Ready\n"},
      {"$MatchFrom 1,1 3601 Ready\n",
       "Maximum timeout of 3600 seconds exceeded on line 1:\n   $MatchFrom 1,1 3601\n"},
      {"$IfExitCode 2 Fail\n$Assign S1 x\n", "Target label Fail not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir dir;
    write_file(dir / "bad.txt", c.script);
    const ToolRun run = run_tool(kVsrcomp, {"bad.txt", "BAD.VSR"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kBanner + c.out);
    EXPECT_FALSE(std::filesystem::exists(dir / "BAD.VSR"));
  }
}

}  // namespace
}  // namespace vsr::test
