// vsrcomp as a user runs it: command line, overwrite question, VESPRALDIR,
// exact recordings, and files kept safe when something goes wrong.
#include <gtest/gtest.h>

#include <thread>

#include "recording/format.h"
#include "tests/support/recording_view.h"
#include "tests/support/support.h"

namespace vsr::test {
namespace {

constexpr const char* kBanner = "VSRCOMP V2.9a\n";

// The recording of "*Hi\n00:01.000 <F1>\n$Goto Top\n$Top:\n", byte by byte.
std::vector<std::uint8_t> expected_small_recording() {
  // A 128-byte header and one 163-byte keystroke block, zero-filled so that only the bytes that
  // are set need writing.
  std::vector<std::uint8_t> bytes(128 + 163, 0);
  // The header begins with this identification text; with no data records the rest of it stays
  // zero.
  const std::string id = "Q9 VESPRAL V1.1";
  std::copy(id.begin(), id.end(), bytes.begin());
  std::uint8_t* block = bytes.data() + 128;
  block[0] = 5;  // records: H, i, Enter, F1, branch
  // Pairs of character and extended code: 'H' and 'i' on their keys, Enter as 0x0D on 0x1C, F1 as
  // character 0 on 0x3B, and the branch as 0x00 with 0x0B.
  const std::uint8_t codes[] = {'H', 0x23, 'i', 0x17, 0x0D, 0x1C, 0x00, 0x3B, 0x00, 0x0B};
  std::copy(std::begin(codes), std::end(codes), block + 2);
  // Ticks are 55 ms: 1000 / 55 = 18.18, so one second is 18 ticks, while the typed records before
  // it stay at 0.
  block[66 + 6] = 18;  // F1 one second after the start
  block[66 + 8] = 5;   // the branch: Top is the record after the last
  block[130] = 0x02;   // capital H
  // Byte 162 holds 1, as in every block these tests build.
  block[162] = 1;
  return bytes;
}

TEST(Vsrcomp, CompilesAScriptToExactBytes) {
  TempDir dir;
  write_file(dir / "s.txt", "*Hi\n00:01.000 <F1>\n$Goto Top\n$Top:\n");
  const ToolRun run = run_tool(kVsrcomp, {"s.txt", "out.vsr"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_bytes(dir / "out.vsr"), expected_small_recording());
  // Only the two named files remain, so nothing intermediate is left behind.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"out.vsr", "s.txt"}));
}

// One argument prints usage after a blank line; a missing script fails with the system message on
// stderr and creates no file.
TEST(Vsrcomp, UsageAndMissingScript) {
  TempDir dir;
  ToolRun run = run_tool(kVsrcomp, {"only-one"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kBanner) + "\nUsage: VSRCOMP text-file recording-file\n");
  run = run_tool(kVsrcomp, {"none.txt", "out.vsr"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "Error opening input file: No such file or directory\n");
  EXPECT_EQ(list_directory(dir.path()), std::vector<std::string>{});
}

TEST(Vsrcomp, ScriptErrorsNameTheLineAndKeepTheOldRecording) {
  TempDir dir;
  write_file(dir / "s.txt", "*ok\n! fine\nHello there\n");
  write_file(dir / "out.vsr", "old recording");
  const ToolRun run = run_tool(kVsrcomp, {"s.txt", "out.vsr"}, dir.path(), {.input = "y"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kBanner) +
                         "Overwrite existing file out.vsr (Y/N)? y\n"
                         "Unrecognized command on line 3:\n  Hello there\n");
  EXPECT_EQ(read_file(dir / "out.vsr"), "old recording");
}

// Characters other than Y or N are passed over: "qY" skips the q, and "abc" runs out of input
// without an answer, exits 1 and keeps the old file. A no is not an error and exits 0.
TEST(Vsrcomp, OverwriteQuestion) {
  struct Case {
    std::string input;
    int status;
    std::string shown;
    bool replaced;
  };
  const Case cases[] = {
      {"qY", 0, "Overwrite existing file out.vsr (Y/N)? Y\n", true},
      {"n", 0, "Overwrite existing file out.vsr (Y/N)? n\n", false},
      {"abc", 1,
       "Overwrite existing file out.vsr (Y/N)? \n"
       "No answer to the question; out.vsr is left as it is.\n",
       false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir / "s.txt", "*Hi\n00:01.000 <F1>\n$Goto Top\n$Top:\n");
    write_file(dir / "out.vsr", "old");
    const ToolRun run = run_tool(kVsrcomp, {"s.txt", "out.vsr"}, dir.path(), {.input = c.input});
    EXPECT_EQ(run.status, c.status) << c.input;
    EXPECT_EQ(run.out, kBanner + c.shown);
    if (c.replaced)
      EXPECT_EQ(read_bytes(dir / "out.vsr"), expected_small_recording());
    else
      EXPECT_EQ(read_file(dir / "out.vsr"), "old");
  }
}

TEST(Vsrcomp, RecordingGoesToVespraldir) {
  TempDir dir;
  std::filesystem::create_directory(dir / "rec");
  write_file(dir / "s.txt", "*Hi\n00:01.000 <F1>\n$Goto Top\n$Top:\n");
  // Both "rec" and "rec/" must put A.VSR inside rec; the file is removed first so that no
  // overwrite question comes up.
  for (const std::string value : {"rec", "rec/"}) {
    std::filesystem::remove(dir / "rec" / "A.VSR");
    const ToolRun run = run_tool(kVsrcomp, {"s.txt", "A.VSR"}, dir.path(),
                                 {.env = {{"VESPRALDIR", value}}});
    EXPECT_EQ(run.status, 0) << value;
    EXPECT_EQ(read_bytes(dir / "rec" / "A.VSR"), expected_small_recording()) << value;
  }
  // The overwrite question names the whole path.
  const ToolRun run = run_tool(kVsrcomp, {"s.txt", "A.VSR"}, dir.path(),
                               {.input = "n", .env = {{"VESPRALDIR", "rec"}}});
  EXPECT_EQ(run.out, std::string(kBanner) + "Overwrite existing file rec/A.VSR (Y/N)? n\n");
  // An empty value counts as unset.
  const ToolRun here =
      run_tool(kVsrcomp, {"s.txt", "B.VSR"}, dir.path(), {.env = {{"VESPRALDIR", ""}}});
  EXPECT_EQ(here.status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "B.VSR"));
}

// Three 100-character directories and a 200-character name give a relative path of 3 x 101 + 200 =
// 503 characters, which must reach the file whole.
TEST(Vsrcomp, LongOutputPathsAreUsedWhole) {
  TempDir dir;
  write_file(dir / "s.txt", "*Hi\n00:01.000 <F1>\n$Goto Top\n$Top:\n");
  std::filesystem::path deep = dir.path();
  std::string relative;
  for (int i = 0; i < 3; ++i) {
    const std::string part(100, static_cast<char>('a' + i));
    deep /= part;
    relative += part + "/";
  }
  std::filesystem::create_directories(deep);
  const std::string name(200, 'r');
  const ToolRun run = run_tool(kVsrcomp, {"s.txt", relative + name}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(read_bytes(deep / name), expected_small_recording());
}

TEST(Vsrcomp, FileErrorsAreReportedAndNothingIsLeftHalfWritten) {
  TempDir dir;
  write_file(dir / "s.txt", "*Hi\n");
  // A directory missing from the output path makes creating the output fail.
  ToolRun run = run_tool(kVsrcomp, {"s.txt", "missing/out.vsr"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error creating output file: No such file or directory\n");

  // A disk that fills up: the short write is an error, never success.
  std::string big;
  // 2000 lines of 60 x's plus Enter make 122000 key records, far past the 20000-byte limit set
  // below.
  for (int i = 0; i < 2000; ++i) big += "*" + std::string(60, 'x') + "\n";
  write_file(dir / "big.txt", big);
  write_file(dir / "out.vsr", "old");
  // The y answers the overwrite question, so the write really is attempted.
  run = run_tool(kVsrcomp, {"big.txt", "out.vsr"}, dir.path(),
                 {.input = "y", .file_size_limit = 20000});
  EXPECT_EQ(run.status, 1);
  // The failure shows on the intermediate file before out.vsr is replaced, so the old content
  // stays.
  EXPECT_EQ(run.err, "Error writing intermediate file: File too large\n");
  EXPECT_EQ(read_file(dir / "out.vsr"), "old");
  for (const std::string& name : list_directory(dir.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// Two runs at once in one directory: each recording must hold only the records of its own script.
TEST(Vsrcomp, TwoCompilationsInOneDirectoryDoNotMix) {
  TempDir dir;
  std::string a, b;
  for (int i = 0; i < 3000; ++i) {
    a += "*" + std::string(20, 'a') + "\n";
    b += "00:00.055 b\n";
  }
  write_file(dir / "a.txt", a);
  write_file(dir / "b.txt", b);
  ToolRun run_a, run_b;
  std::thread first([&] { run_a = run_tool(kVsrcomp, {"a.txt", "a.vsr"}, dir.path()); });
  std::thread second([&] { run_b = run_tool(kVsrcomp, {"b.txt", "b.vsr"}, dir.path()); });
  first.join();
  second.join();
  ASSERT_EQ(run_a.status, 0) << run_a.out << run_a.err;
  ASSERT_EQ(run_b.status, 0) << run_b.out << run_b.err;
  const RecordingView va = parse_recording(read_bytes(dir / "a.vsr"));
  const RecordingView vb = parse_recording(read_bytes(dir / "b.vsr"));
  // Each line of a.txt gives 20 'a' records and one Enter record, 21 in all.
  ASSERT_EQ(va.records.size(), 3000u * 21);
  ASSERT_EQ(vb.records.size(), 3000u);
  // Only 'a' and Enter (0x0D) may appear; a 'b' would mean the runs mixed.
  for (const auto& r : va.records) ASSERT_TRUE(r.character == 'a' || r.character == 0x0D);
  // Each line of b.txt waits 55 ms, one tick, so record i falls on tick i + 1, counted from the
  // start.
  for (std::size_t i = 0; i < vb.records.size(); ++i)
    ASSERT_EQ(vb.records[i].tick, static_cast<std::uint16_t>(i + 1));
}

}  // namespace
}  // namespace vsr::test
