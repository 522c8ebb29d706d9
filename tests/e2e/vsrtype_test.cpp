// vsrtype run as users run it: the usage text, argument and file errors,
// the overwrite question, where the recording goes, the temporary script it
// writes, and a recording that types exactly the text of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>

#include "compiler/text.h"
#include "recording/format.h"
#include "tests/support/recording_view.h"
#include "tests/support/support.h"

namespace vsr::test {
namespace {

const std::string kBanner = "VSRTYPE V2.9\n\n";
const std::string kScriptName = "VSRTYPE.$$$";

ToolRun vsrtype(const TempDir& dir, const std::vector<std::string>& args,
                const ToolOptions& options = {}) {
  return run_tool(kVsrtype, args, dir.path(), options);
}

// What a typing recording does, as text: "[pace n]" and "[wait n]" for its
// two directives (tick words), a newline for each Enter, and every other
// record as its character code.
std::string typed(const std::vector<std::uint8_t>& recording) {
  std::string out;
  for (const rec::KeystrokeRecord& r : parse_recording(recording).records) {
    if (r.character == 0 && r.extended == rec::kControlRecord && r.flags == 0x02)
      out += "[pace " + std::to_string(r.tick) + "]";
    else if (r.character == 0 && r.extended == rec::kTimingRecord && r.flags == 0x02)
      out += "[wait " + std::to_string(r.tick) + "]";
    else if (r.character == 0x0D && r.extended == 0x1C)
      out += '\n';
    else
      out += static_cast<char>(r.character);
  }
  return out;
}

TEST(Vsrtype, UsageWithFewerThanTwoArguments) {
  TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"notes.txt"}}) {
    const ToolRun run = vsrtype(dir, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kBanner +
                           "Usage: VSRTYPE text_file vsr_file [char_ms [eol_secs]]\n"
                           "\n"
                           "   text_file:    Text file to convert to VESPRAL recording\n"
                           "   vsr_file:     Name of VESPRAL file to be created\n"
                           "   char_ms:      Delay between characters in milliseconds\n"
                           "   eol_secs:     Delay between lines in seconds\n"
                           "\n");
  }
  EXPECT_TRUE(list_directory(dir.path()).empty());
}

TEST(Vsrtype, ArgumentErrorsComeBeforeAnythingIsWritten) {
  const std::string line_range = "Value must be between 0 and 59 seconds.\n";
  const struct {
    std::vector<std::string> delays;
    std::string message;
  } cases[] = {
      {{"-1"}, "\aInvalid character delay value: -1.\n"},
      {{"-1", "60"}, "\aInvalid character delay value: -1.\n"},
      // Too large for the 16-bit delay: refused, never wrapped into another value.
      {{"32768"}, "\aInvalid character delay value: 32768.\n"},
      {{"65636"}, "\aInvalid character delay value: 65636.\n"},
      {{"0", "60"}, "\aInvalid line delay value: 60.\n" + line_range},
      {{"0", "-1"}, "\aInvalid line delay value: -1.\n" + line_range},
      {{"abc", "65541"}, "\aInvalid line delay value: 65541.\n" + line_range},
  };
  TempDir dir;
  write_file(dir / "notes.txt", "hello\n");
  for (const auto& c : cases) {
    std::vector<std::string> args = {"notes.txt", "out.vsr"};
    args.insert(args.end(), c.delays.begin(), c.delays.end());
    const ToolRun run = vsrtype(dir, args);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, kBanner + c.message);
    EXPECT_EQ(list_directory(dir.path()), std::vector<std::string>{"notes.txt"});
  }
}

TEST(Vsrtype, MissingTextFile) {
  TempDir dir;
  const ToolRun run = vsrtype(dir, {"none.txt", "out.vsr"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "Error opening text file: No such file or directory\n");
  EXPECT_TRUE(list_directory(dir.path()).empty());
}

// Long lines (one longer than the 64 KiB the tool reads at a time, with
// the file longer still), tabs, escapes, key names and parameters that
// must stay text, an empty line, CR LF line ends and a last line without
// its end.
TEST(Vsrtype, RecordingTypesTheTextExactly) {
  std::string long_line;
  while (long_line.size() < 60000) long_line += "Ab1 $<x>\t$$<<F1>>$S1 ";
  long_line = "S" + long_line + "E";
  const std::vector<std::string> lines = {
      "Cost: $5 <net>",
      "S" + std::string(5000, 'q') + "<>$E",
      "",
      "tab\tin\tthe middle",
      "  indented, with trailing blanks \t ",
      std::string(10000, ' ') + "after ten thousand blanks",
      long_line,
      "crlf line\r",
      "last line without its end",
  };
  std::string text;
  std::string expected = "[pace 2]";  // 100 ms
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    text += lines[i] + (last ? "" : "\n");
    // The compiler trims a `*` line: outer blanks and tabs are not typed.
    expected += std::string(comp::trimmed(lines[i])) + "\n" + (last ? "" : "[wait 54]");  // 3 s
  }
  ASSERT_GT(text.size(), 64u * 1024);

  TempDir dir;
  write_file(dir / "notes.txt", text);
  const ToolRun run = vsrtype(dir, {"notes.txt", "notes.vsr", "100", "3"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kBanner + "9 lines processed.\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(typed(read_bytes(dir / "notes.vsr")), expected);
  // The temporary script, the compiler's files and the lock are all gone.
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"notes.txt", "notes.vsr"}));
}

TEST(Vsrtype, EmptyTextAndNoDelays) {
  TempDir dir;
  write_file(dir / "empty.txt", "");
  write_file(dir / "two.txt", "a\n\n");
  ToolRun run = vsrtype(dir, {"empty.txt", "empty.vsr"});
  EXPECT_EQ(run.out, kBanner + "0 lines processed.\n");
  EXPECT_EQ(typed(read_bytes(dir / "empty.vsr")), "[pace 0]");
  run = vsrtype(dir, {"two.txt", "two.vsr", "letters", "0"});
  EXPECT_EQ(run.out, kBanner + "2 lines processed.\n");
  EXPECT_EQ(typed(read_bytes(dir / "two.vsr")), "[pace 0]a\n\n");
}

// A compile error leaves the temporary script for the user to look at; the
// next run replaces it.
TEST(Vsrtype, CompileErrorLeavesTheTemporaryScript) {
  TempDir dir;
  write_file(dir / "notes.txt", "Cost: $5 <net>\r\n\tab\n  last  ");
  ToolOptions options;
  options.env["VESPRALDIR"] = (dir / "missing").string();
  ToolRun run = vsrtype(dir, {"notes.txt", "out.vsr", "abc", "5"}, options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "Error creating output file: No such file or directory\n");
  EXPECT_EQ(read_file(dir / kScriptName),
            "$SetPace 0\n"
            "* Cost: $$5 $<net$>\n$Wait 00:05.000\n"
            "* \tab\n$Wait 00:05.000\n"
            "*   last  ");

  run = vsrtype(dir, {"notes.txt", "out.vsr", "abc", "5"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(typed(read_bytes(dir / "out.vsr")), "[pace 0]Cost: $5 <net>\n[wait 91]ab\n[wait 91]last\n");
  EXPECT_FALSE(std::filesystem::exists(dir / kScriptName));
}

TEST(Vsrtype, PlantedLinkDoesNotRedirectTheScript) {
  TempDir dir;
  write_file(dir / "notes.txt", "typed\n");
  write_file(dir / "victim.txt", "precious");
  std::filesystem::create_symlink(dir / "victim.txt", dir / kScriptName);
  const ToolRun run = vsrtype(dir, {"notes.txt", "out.vsr"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(read_file(dir / "victim.txt"), "precious");
  EXPECT_EQ(typed(read_bytes(dir / "out.vsr")), "[pace 0]typed\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / kScriptName)));
}

TEST(Vsrtype, OverwriteQuestion) {
  const std::string question = "Overwrite existing file out.vsr (Y/N)? ";
  const struct {
    std::string keys;
    int status;
    std::string out;
    bool replaced;
  } cases[] = {
      {"n", 0, kBanner + question + "n\n", false},
      {"xqN", 0, kBanner + question + "N\n", false},
      {"", 1, kBanner + question + "\nNo answer to the question; out.vsr is left as it is.\n",
       false},
      {"?y", 0, kBanner + question + "y\n1 lines processed.\n", true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir / "notes.txt", "new\n");
    write_file(dir / "out.vsr", "old");
    ToolOptions options;
    options.input = c.keys;
    const ToolRun run = vsrtype(dir, {"notes.txt", "out.vsr"}, options);
    EXPECT_EQ(run.status, c.status) << c.keys;
    EXPECT_EQ(run.out, c.out);
    if (c.replaced) {
      EXPECT_EQ(typed(read_bytes(dir / "out.vsr")), "[pace 0]new\n");
    } else {
      EXPECT_EQ(read_file(dir / "out.vsr"), "old");
      EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"notes.txt", "out.vsr"}));
    }
  }
}

TEST(Vsrtype, RecordingDirectory) {
  TempDir dir;
  write_file(dir / "notes.txt", "x\n");
  std::filesystem::create_directory(dir / "rec");
  const std::string rec_dir = (dir / "rec").string();
  const struct {
    std::optional<std::string> value;
    std::filesystem::path written;
  } cases[] = {
      {rec_dir, dir / "rec" / "OUT"},
      {rec_dir + "/", dir / "rec" / "OUT"},
      {"", dir / "OUT"},  // an empty value counts as unset
  };
  for (const auto& c : cases) {
    ToolOptions options;
    options.env["VESPRALDIR"] = c.value;
    const ToolRun run = vsrtype(dir, {"notes.txt", "OUT"}, options);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(typed(read_bytes(c.written)), "[pace 0]x\n") << c.written;
    std::filesystem::remove(c.written);
  }
}

// Two typists in one directory share the name of the temporary script; each
// recording must still type its own text.
TEST(Vsrtype, TwoRunsInOneDirectory) {
  TempDir dir;
  std::string first, second;
  for (int i = 0; i < 2000; ++i) {
    first += "first " + std::to_string(i) + "\n";
    second += "second " + std::to_string(i) + "\n";
  }
  write_file(dir / "first.txt", first);
  write_file(dir / "second.txt", second);
  auto a = std::async(std::launch::async, [&] { return vsrtype(dir, {"first.txt", "first.vsr"}); });
  auto b =
      std::async(std::launch::async, [&] { return vsrtype(dir, {"second.txt", "second.vsr"}); });
  EXPECT_EQ(a.get().status, 0);
  EXPECT_EQ(b.get().status, 0);
  EXPECT_EQ(typed(read_bytes(dir / "first.vsr")), "[pace 0]" + first);
  EXPECT_EQ(typed(read_bytes(dir / "second.vsr")), "[pace 0]" + second);
}

}  // namespace
}  // namespace vsr::test
