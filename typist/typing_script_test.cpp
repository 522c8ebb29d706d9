// The typing script: escapes, the pause after each line, text-file line
// ends, and lines of any length however the text is split into pieces.
#include "typist/typing_script.h"

#include <gtest/gtest.h>

namespace vsr::typist {
namespace {

std::string script_of(std::string_view text, TypingOptions options, std::size_t piece = 0,
                      std::uint64_t* lines = nullptr) {
  TypingScript typing(options);
  std::string script = typing.start();
  if (piece == 0) piece = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += piece)
    typing.add(text.substr(at, piece), script);
  typing.finish(script);
  if (lines) *lines = typing.lines();
  return script;
}

TEST(TypingScript, Lines) {
  const struct {
    const char* name;
    std::string text;
    int eol_secs;
    std::string body;  // the script after its "$SetPace 0" line
    std::uint64_t lines;
  } cases[] = {
      {"escapes", "Cost: $5 <net>\n", 0, "* Cost: $$5 $<net$>\n", 1},
      {"pause after each line", "ab\ncd\n", 5, "* ab\n$Wait 00:05.000\n* cd\n$Wait 00:05.000\n", 2},
      {"no pause after a last line without its end", "ab\ncd", 5,
       "* ab\n$Wait 00:05.000\n* cd", 2},
      {"pause of 59 seconds", "x\n", 59, "* x\n$Wait 00:59.000\n", 1},
      {"empty line types Enter alone", "\n\n", 0, "* \n* \n", 2},
      {"empty text", "", 3, "", 0},
      {"CR LF line ends", "a\r\nb\r\n", 0, "* a\n* b\n", 2},
      {"other CRs are text", "a\rb\r\r\nc\r", 0, "* a\rb\r\n* c\r", 2},
      {"tabs, escapes in a row, leading blanks", "\t<<$$>>\t\n  x \n", 1,
       "* \t$<$<$$$$$>$>\t\n$Wait 00:01.000\n*   x \n$Wait 00:01.000\n", 2},
      {"key names and parameters stay text", "<F1>$1$S2$\n", 0, "* $<F1$>$$1$$S2$$\n", 1},
  };
  for (const auto& c : cases) {
    std::uint64_t lines = 0;
    EXPECT_EQ(script_of(c.text, {0, c.eol_secs}, 0, &lines), "$SetPace 0\n" + c.body) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(TypingScript, PaceLine) {
  EXPECT_EQ(TypingScript({100, 0}).start(), "$SetPace 100\n");
  EXPECT_EQ(TypingScript({32767, 59}).start(), "$SetPace 32767\n");
}

// However the text is cut into pieces, the script is the same: a long line
// stays one `*` line, and a CR LF split between two pieces is still a line end.
TEST(TypingScript, PiecesDoNotSplitLines) {
  const std::string long_line(5000, 'a');
  const std::string text = "x\r\n" + long_line + "$<\r\n\r\nend\r";
  const std::string whole = script_of(text, {10, 2});
  EXPECT_EQ(whole, "$SetPace 10\n* x\n$Wait 00:02.000\n* " + long_line +
                       "$$$<\n$Wait 00:02.000\n* \n$Wait 00:02.000\n* end\r");
  for (std::size_t piece : {1, 2, 3, 4095, 4096})
    EXPECT_EQ(script_of(text, {10, 2}, piece), whole) << "pieces of " << piece;
}

}  // namespace
}  // namespace vsr::typist
