// The compile driver: line kinds, dispatch order, block flushing and the
// files a compilation leaves behind.
#include <gtest/gtest.h>

#include "compiler/compile.h"
#include "tests/support/recording_view.h"
#include "tests/support/support.h"

namespace vsr::test {
namespace {

TEST(Driver, CommentsAndEmptyLinesGiveAnEmptyRecording) {
  const Compiled c = compile_text("! a comment\n\n   \t\n!\n");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_EQ(c.out, "");
  // Blank-only lines trim to empty and "!" lines are comments, yet the recording still holds one
  // empty block marked last and no data.
  ASSERT_EQ(c.recording.size(), 128u + 163u);
  const RecordingView v = c.view();
  EXPECT_EQ(v.data_length, 0u);
  ASSERT_EQ(v.blocks.size(), 1u);
  EXPECT_EQ(v.blocks[0].count, 0);
  EXPECT_EQ(v.blocks[0].last, 1);
}

}  // namespace
}  // namespace vsr::test

namespace vsr::test {
namespace {

TEST(Driver, LinesThatBeginNoLineKindAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"Hello\n", "Unrecognized command on line 1:\n  Hello\n"},
      {"! ok\n\n   #x  \n", "Unrecognized command on line 3:\n  #x\n"},
      {"$Bogus\n", "Unrecognized directive on line 1:\n  $Bogus\n"},
      {"$Title x\n", "Unrecognized directive on line 1:\n  $Title x\n"},
      {"$EndDisplay\n", "Unrecognized directive on line 1:\n  $EndDisplay\n"},
      {"$\n", "Unrecognized directive on line 1:\n  $\n"},
      // The keyword wins over the label form.
      {"$Waitloop:\n", "Wait time must be written mm:ss.ttt on line 1:\n  $Waitloop:\n"},
  };
  for (const auto& [script, message] : cases) expect_refused(script, message);
}

TEST(Driver, CrLfScriptsCompileLikeLfScripts) {
  const std::string lf = "*dir\n$Top:\n00:01.000 a\n$Goto Top\n";
  std::string crlf;
  // Every LF becomes CR LF; byte-equal recordings show that the carriage returns never reach the
  // records.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Compiled a = compile_text(lf);
  const Compiled b = compile_text(crlf);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.recording, b.recording);
}

TEST(Driver, SuccessLeavesOnlyTheRecording) {
  TempDir dir;
  write_file(dir / "s.txt", "*abc\n");
  CapturedConsole captured;
  ScopedChdir here(dir.path());
  ASSERT_EQ(comp::compile_script(captured.console(), "s.txt", "out.vsr"), 0);
  // After success the intermediate files, the lock file and the temporary recording are all gone.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"out.vsr", "s.txt"}));
}

TEST(Driver, FailureKeepsThePreviousRecording) {
  TempDir dir;
  write_file(dir / "bad.txt", "*abc\nnonsense\n");
  write_file(dir / "out.vsr", "previous");
  CapturedConsole captured;
  ScopedChdir here(dir.path());
  // The refused second line stops pass 1, so the earlier out.vsr is never replaced.
  ASSERT_EQ(comp::compile_script(captured.console(), "bad.txt", "out.vsr"), 1);
  EXPECT_EQ(read_file(dir / "out.vsr"), "previous");
  // The intermediate key file stays for inspection; no temporary recording.
  EXPECT_EQ(list_directory(dir.path()),
            (std::vector<std::string>{"VESPRAL2.$$1", "bad.txt", "out.vsr"}));
  // The next compilation clears what the failed one left.
  write_file(dir / "good.txt", "*x\n");
  // This compilation removes the leftover key file before creating its own, so the directory is
  // back to the script files and the recording.
  ASSERT_EQ(comp::compile_script(captured.console(), "good.txt", "out.vsr"), 0);
  EXPECT_EQ(list_directory(dir.path()),
            (std::vector<std::string>{"bad.txt", "good.txt", "out.vsr"}));
}

TEST(Driver, PlantedLinksAreNeverWrittenThrough) {
  TempDir dir;
  write_file(dir / "s.txt", "*abc\n");
  write_file(dir / "victim", "keep");
  // A leftover intermediate file that is a link is removed, not followed.
  std::filesystem::create_symlink(dir / "victim", dir / "VESPRAL2.$$1");
  CapturedConsole captured;
  ScopedChdir here(dir.path());
  // compile_script removes the planted link before its exclusive create, so the victim keeps its
  // contents.
  ASSERT_EQ(comp::compile_script(captured.console(), "s.txt", "out.vsr"), 0);
  EXPECT_EQ(read_file(dir / "victim"), "keep");
}

TEST(Driver, MissingScriptIsAFileError) {
  TempDir dir;
  CapturedConsole captured;
  ScopedChdir here(dir.path());
  EXPECT_EQ(comp::compile_script(captured.console(), "none.txt", "out.vsr"), 1);
  // The open error comes before the lock or any intermediate file is made, and goes through the
  // system error report on stderr, not the message stream.
  EXPECT_EQ(captured.out(), "");
  EXPECT_EQ(captured.err(), "Error opening input file: No such file or directory\n");
}

}  // namespace
}  // namespace vsr::test
