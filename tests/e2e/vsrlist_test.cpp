// vsrlist as users run it: the command line, the recording directory, the
// overwrite question, the header checks, and the listing file it writes.
#include <gtest/gtest.h>

#include "tests/support/support.h"
#include "translator/test_recording.h"

namespace vsr::test {
namespace {

using list::test::RecordingBuilder;

// Runs the built vsrlist in a temporary directory on a small recording made with RecordingBuilder,
// and compares the listing file byte for byte with the expected header plus records. The helpers
// supply the parts: brief_header for the /H header, dir_recording for the input, kDirListing for
// the uncompressed lines, and answering for what is typed at the overwrite question. Each test
// checks the exit status and stdout or stderr. The failure tests also list the directory, to show
// that no listing or leftover file is created and that an existing file keeps its contents.
const std::string kBanner = "VSRLIST V2.9c\n";
const std::string kUsage =
    "\nUsage: VSRLIST [/C] [/H] recording-file text-file\n"
    "       /C = compressed mode (timing and BIOS codes ommitted)\n"
    "       /H = brief header (detailed help text ommitted)\n";

std::string brief_header(const std::string& name) {
  // Each rule is "!" plus 76 equals signs and a newline, 78 bytes.
  const std::string rule = "!" + std::string(76, '=') + "\n";
  return rule + "! DOS Vespral V2.9\n!\n! Text translation of recording file " + name +
         ".\n! Translated by VSRLIST V2.9c.\n" + rule + "\n";
}

// The keys d, i, r and Enter, typed one second apart from the start.
std::vector<std::uint8_t> dir_recording() {
  RecordingBuilder b;
  // Each add takes a character and a second code; kDirListing shows both in hex, 'd' with 0x20 as
  // 2064 and Enter with 0x1C as 1c0d.
  b.add('d', 0x20, 18).add('i', 0x17, 36).add('r', 0x13, 54).add(0x0D, 0x1C, 72);
  return b.bytes();
}

const std::string kDirListing =
    "00:00.990 d            2064 00\n"
    "00:00.990 i            1769 00\n"
    "00:00.990 r            1372 00\n"
    "00:00.990 <CR>         1c0d 00\n";

// Options whose input is fed to the tool's standard input, where the overwrite question reads it.
ToolOptions answering(const std::string& keys) {
  ToolOptions options;
  options.input = keys;
  return options;
}

TEST(Vsrlist, WithoutTwoFileNamesPrintsTheUsage) {
  TempDir dir;
  // Switches do not count as file names, so "/C A.VSR" has only one name and still gets the usage
  // text.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"A.VSR"}, {"/C", "A.VSR"}}) {
    const ToolRun run = run_tool(kVsrlist, args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kBanner + kUsage);
  }
}

TEST(Vsrlist, WritesTheListingFileInEitherStyle) {
  TempDir dir;
  write_bytes(dir / "A.VSR", dir_recording());
  ToolRun run = run_tool(kVsrlist, {"/H", "A.VSR", "A.TXT"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(read_file(dir / "A.TXT"), brief_header("A.VSR") + kDirListing);

  run = run_tool(kVsrlist, {"/c", "/h", "A.VSR", "C.TXT"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(dir / "C.TXT"), brief_header("A.VSR") + "* dir\n");
  // Unknown letters are ignored; only the letter after the "/" counts.
  run = run_tool(kVsrlist, {"/X", "/C/H", "A.VSR", "F.TXT"}, dir.path());
  EXPECT_EQ(run.status, 0);
  const std::string full = read_file(dir / "F.TXT");
  // "/C/H" turns on only compressed mode, so this file has the full help header followed by the
  // one compressed line.
  EXPECT_TRUE(full.ends_with("\n\n* dir\n")) << full;
  EXPECT_NE(full.find("!     DOS Vespral directives begin with a dollar sign ($).\n"),
            std::string::npos);
  // Counting newlines pins the length of the full header, so any line added to or removed from the
  // help text fails here.
  EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 5 + 101 + 2 + 1);
}

TEST(Vsrlist, ReadsTheRecordingFromVespraldir) {
  TempDir dir;
  std::filesystem::create_directory(dir / "rec");
  write_bytes(dir / "rec" / "A.VSR", dir_recording());
  // The directory is tried with and without a trailing slash, and both must find rec/A.VSR.
  for (const std::string& value : {(dir / "rec").string(), (dir / "rec").string() + "/"}) {
    ToolOptions options;
    options.env["VESPRALDIR"] = value;
    const ToolRun run = run_tool(kVsrlist, {"/H", "A.VSR", "A.TXT"}, dir.path(), options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir / "A.TXT"), brief_header("A.VSR") + kDirListing);
    // Removed so the next iteration does not reach the overwrite question, which would fail with
    // no input.
    std::filesystem::remove(dir / "A.TXT");
  }
}

TEST(Vsrlist, AsksBeforeOverwritingAndEchoesTheAnswerAsTyped) {
  TempDir dir;
  write_bytes(dir / "A.VSR", dir_recording());
  write_file(dir / "A.TXT", "keep me\n");
  // The x is not an answer and is not echoed; only the n is shown after the question.
  ToolRun run = run_tool(kVsrlist, {"/H", "A.VSR", "A.TXT"}, dir.path(), answering("xn"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kBanner + "Overwrite existing file A.TXT (Y/N)? n\n");
  EXPECT_EQ(read_file(dir / "A.TXT"), "keep me\n");

  // With no answer at all the tool exits with 1 and leaves the file alone.
  run = run_tool(kVsrlist, {"/H", "A.VSR", "A.TXT"}, dir.path(), answering(""));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(read_file(dir / "A.TXT"), "keep me\n");

  run = run_tool(kVsrlist, {"/H", "A.VSR", "A.TXT"}, dir.path(), answering("y"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kBanner + "Overwrite existing file A.TXT (Y/N)? y\n");
  EXPECT_EQ(read_file(dir / "A.TXT"), brief_header("A.VSR") + kDirListing);
}

TEST(Vsrlist, FileErrorsAreReportedInTheSystemErrorForm) {
  TempDir dir;
  ToolRun run = run_tool(kVsrlist, {"NONE.VSR", "A.TXT"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error opening input file: No such file or directory\n");
  // The input is opened first, so a missing recording means no output file is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "A.TXT"));

  write_bytes(dir / "A.VSR", dir_recording());
  run = run_tool(kVsrlist, {"A.VSR", "nodir/A.TXT"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error opening output file: No such file or directory\n");
}

TEST(Vsrlist, AFullDiskIsAnErrorAndLeavesTheOldListing) {
  TempDir dir;
  write_bytes(dir / "A.VSR", dir_recording());
  write_file(dir / "A.TXT", "keep me\n");
  ToolOptions options = answering("y");
  // Writes beyond 1000 bytes fail with EFBIG, which the tool reports with the system's "File too
  // large" text.
  options.file_size_limit = 1000;  // the full header is longer
  const ToolRun run = run_tool(kVsrlist, {"A.VSR", "A.TXT"}, dir.path(), options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error writing output file: File too large\n");
  EXPECT_EQ(read_file(dir / "A.TXT"), "keep me\n");
  // Neither a partial listing nor any temporary file is left beside the two original files.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"A.TXT", "A.VSR"}));
}

TEST(Vsrlist, ARunThatFailsLeavesNoListingAndAnExistingFileUntouched) {
  TempDir dir;
  write_file(dir / "NOT.VSR", "just some text, not a recording\n");
  ToolRun run = run_tool(kVsrlist, {"NOT.VSR", "A.TXT"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBanner + "Input file is not a VESPRAL recording.\n");
  EXPECT_EQ(list_directory(dir.path()), std::vector<std::string>{"NOT.VSR"});

  auto damaged = dir_recording();
  damaged[128] = 40;  // record count of the only block
  write_bytes(dir / "BAD.VSR", damaged);
  write_file(dir / "A.TXT", "keep me\n");
  run = run_tool(kVsrlist, {"BAD.VSR", "A.TXT"}, dir.path(), answering("y"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBanner +
                         "Overwrite existing file A.TXT (Y/N)? y\n"
                         "The recording is damaged: the keystroke block at offset 128 has a record "
                         "count of 40.\n");
  EXPECT_EQ(read_file(dir / "A.TXT"), "keep me\n");
  // The failed run adds no file beyond the ones written by this test.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"A.TXT", "BAD.VSR", "NOT.VSR"}));
}

}  // namespace
}  // namespace vsr::test
